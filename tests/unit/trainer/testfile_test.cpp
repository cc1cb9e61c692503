// The test file: loading, the question order, the encode command's routine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/cp1251.h"
#include "common/scramble.h"
#include "common/textfile.h"
#include "trainer/testfile.h"

namespace fs = std::filesystem;
using namespace velmaro::literals;
using trainer::FileForm;
using trainer::TestBase;

namespace {

// A load that put the test in memory; otherwise what it came to.
testing::AssertionResult testLoaded(const velmaro::Result<trainer::TestLoad>& load) {
  // ok() alone is not enough: a skipped load is ok too, and would pass for a test that never
  // reached memory. The value is looked at once the load is known not to have failed.
  if (!load.ok())
    return testing::AssertionFailure() << "the load failed: " << velmaro::toUtf8(load.status.error());
  if (load.value != trainer::TestLoad::Loaded) return testing::AssertionFailure() << "the load was skipped";
  return testing::AssertionSuccess();
}

class TestFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep the folders apart when several tests run at once in
    // separate processes.
    dir_ = fs::temp_directory_path() / ("velmaro-testfile-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    velmaro::Random::instance().fixSeed(42);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes lines (UTF-8 here) as a Windows-1251 file and gives its path as
  // the trainer holds paths.
  std::string write(const std::string& name, const std::vector<std::string>& utf8) {
    std::vector<std::string> lines;
    for (const auto& l : utf8) lines.push_back(velmaro::toCp1251(l));
    // ASSERT_TRUE returns without a value and so does not compile in a function that gives a
    // string; a failed write is recorded here and the test goes on.
    EXPECT_TRUE(velmaro::writeLines(dir_ / name, lines).ok());
    return velmaro::pathTo1251(dir_ / name);
  }
  // Six lines make a question: its text, four answers and the number of the right one. That number
  // runs 2, 3, 4, 1 for k from 1 to 4, so neighbouring questions differ and a shift by one
  // question would show.
  static std::vector<std::string> question(int k) {
    return {"Вопрос " + std::to_string(k), "а", "б", "в", "г", std::to_string(k % 4 + 1)};
  }
  // Three thresholds, the time limit and the title come first, then six lines a question: 5 + 6 *
  // questions lines in all. Question k starts at index 5 + 6 * (k - 1), so question 2 starts at
  // index 11. Tests spoil or replace single lines by these indexes.
  static std::vector<std::string> testLines(int questions) {
    std::vector<std::string> lines = {"3", "4", "5", "20", "Заголовок"};
    for (int k = 1; k <= questions; ++k) {
      auto q = question(k);
      lines.insert(lines.end(), q.begin(), q.end());
    }
    return lines;
  }

  fs::path dir_;
};

// Every question once, whatever the count: the order is a permutation.
TEST_F(TestFiles, OrderGivesEveryQuestionOnce) {
  // One question leaves nothing to shuffle, and 100 is the largest number a file may hold.
  for (int count : {1, 2, 3, 100}) {
    TestBase test;
    test.kolvopr = count;
    trainer::drawOrder(test);
    // The order sits in zdn from index 1, so the range taken is 1 to count and element 0 is left
    // out.
    std::vector<int> order(test.zdn.begin() + 1, test.zdn.begin() + 1 + count);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, a repeated or missing question would put some place out of step with i + 1.
    for (int i = 0; i < count; ++i) EXPECT_EQ(sorted[i], i + 1) << "count " << count;
    // The order line has a space before each number, the first one too: the order 2, 3, 1 reads "
    // 2 3 1".
    std::string line;
    for (int p : order) line += " " + std::to_string(p);
    EXPECT_EQ(test.kozlik, line);
  }
}

TEST_F(TestFiles, LoadsPlainFileInFileOrder) {
  TestBase test;
  auto lines = testLines(3);
  // The time limit may have a decimal comma; 7,5 must come out as the number 7.5.
  lines[3] = "7,5";
  ASSERT_TRUE(testLoaded(trainer::loadTestFile(test, write("t.txt", lines))));
  EXPECT_EQ(test.fileForm, FileForm::Plain);
  EXPECT_EQ(test.os3, 3);
  EXPECT_EQ(test.os5, 5);
  EXPECT_DOUBLE_EQ(test.vrzd, 7.5);
  EXPECT_EQ(test.nametst, "Заголовок"_w);
  EXPECT_EQ(test.kolvopr, 3);
  EXPECT_EQ(test.vprnext[2], "Вопрос 2"_w);
  EXPECT_EQ(test.otv4[3], "г"_w);
  // Question 3 has the right answer 3 % 4 + 1 = 4, kept as text because a typed answer goes in the
  // same field.
  EXPECT_EQ(test.otvprav[3], "4");
  // Three one-digit numbers with a space before each take six characters, whatever order was
  // drawn.
  EXPECT_EQ(test.kozlik.size(), 6u);
}

TEST_F(TestFiles, HeaderOnlyLoadsWithoutQuestions) {
  TestBase test;
  // Five header lines and nothing after them are a valid file, not a failure: the load succeeds
  // with no questions and an empty order line.
  ASSERT_TRUE(testLoaded(trainer::loadTestFile(test, write("t.txt", testLines(0)))));
  EXPECT_EQ(test.kolvopr, 0);
  EXPECT_EQ(test.kozlik, "");
}

// A trailing empty line is one more question, with six empty lines; a block
// cut short gets empty lines for the rest.
TEST_F(TestFiles, ShortLastBlockIsAQuestion) {
  TestBase test;
  auto lines = testLines(1);
  lines.push_back("");
  ASSERT_TRUE(testLoaded(trainer::loadTestFile(test, write("t.txt", lines))));
  EXPECT_EQ(test.kolvopr, 2);
  EXPECT_EQ(test.vprnext[2], "");
  EXPECT_EQ(test.otvprav[2], "");
}

// The form is chosen by the path's last four characters, case-sensitively.
TEST_F(TestFiles, FormFollowsThePath) {
  const std::vector<std::string> plain = testLines(1);
  std::vector<std::string> scrambled = plain;
  // The four numbers of the header stay plain in a scrambled file; scrambling starts with the
  // title at index 4.
  for (std::size_t i = 4; i < scrambled.size(); ++i)
    scrambled[i] = velmaro::toUtf8(velmaro::koderstr(velmaro::toCp1251(scrambled[i])));
  // Any ending other than exactly .txt means scrambled. The file a.TXT holds plain text but is
  // decoded all the same, so its expected title is what dekoderstr makes of the plain one.
  struct Case {
    const char* name;
    const std::vector<std::string>* lines;
    FileForm fileForm;
    std::string title;
  } cases[] = {
      {"a.txt", &plain, FileForm::Plain, "Заголовок"_w},
      {"a.dat", &scrambled, FileForm::Scrambled, "Заголовок"_w},
      {"a.abc", &scrambled, FileForm::Scrambled, "Заголовок"_w},
      {"a.TXT", &plain, FileForm::Scrambled, velmaro::dekoderstr("Заголовок"_w)},
  };
  for (const Case& c : cases) {
    TestBase test;
    ASSERT_TRUE(testLoaded(trainer::loadTestFile(test, write(c.name, *c.lines)))) << c.name;
    EXPECT_EQ(test.fileForm, c.fileForm) << c.name;
    EXPECT_EQ(test.nametst, c.title) << c.name;
  }
}

// A failed load keeps the test in memory whole; only the order line and
// the form are touched.
TEST_F(TestFiles, FailedLoadKeepsThePreviousTest) {
  // One question over the limit; the file is otherwise well formed, so the count alone can stop
  // the load.
  std::vector<std::string> tooMany = testLines(101);
  std::vector<std::string> badLine4 = testLines(2);
  badLine4[3] = "двадцать";
  std::vector<std::string> badLine1 = testLines(2);
  badLine1[0] = "три";
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {velmaro::pathTo1251(dir_ / "none.txt"), trainer::missingTestMessage()},
      {write("b1.txt", badLine1), trainer::missingTestMessage()},
      {write("b4.dat", badLine4), trainer::badHeaderMessage()},
      {write("many.txt", tooMany), trainer::tooManyQuestionsMessage()},
      {write("empty.txt", {}), trainer::missingTestMessage()},
  };
  for (const Case& c : cases) {
    TestBase test;
    // A good test is loaded afresh for each case, so that the checks below start from three
    // questions and a filled order line, not from what the case before left.
    ASSERT_TRUE(testLoaded(trainer::loadTestFile(test, write("good.txt", testLines(3)))));
    const auto outcome = trainer::loadTestFile(test, c.path);
    EXPECT_FALSE(outcome.ok()) << velmaro::toUtf8(c.path);
    EXPECT_EQ(outcome.status.error(), c.message) << velmaro::toUtf8(c.path);
    EXPECT_EQ(test.kolvopr, 3);
    EXPECT_EQ(test.nametst, "Заголовок"_w);
    EXPECT_EQ(test.vprnext[3], "Вопрос 3"_w);
    // The good load drew an order for three questions, so an empty line here shows that the failed
    // load cleared it.
    EXPECT_EQ(test.kozlik, "");
  }
}

TEST_F(TestFiles, HundredQuestionsLoad) {
  TestBase test;
  // The accepted side of the limit: the same layout with 101 questions is refused in
  // FailedLoadKeepsThePreviousTest.
  ASSERT_TRUE(testLoaded(trainer::loadTestFile(test, write("t.txt", testLines(100)))));
  EXPECT_EQ(test.kolvopr, 100);
}

TEST_F(TestFiles, ShortPathDoesNothing) {
  TestBase test;
  test.fileForm = FileForm::Plain;
  test.nametst = "x";
  // Two characters cannot hold a four-character ending. Such a path is not an error: the status is
  // ok, and Skipped is what tells it from a real load.
  const auto outcome = trainer::loadTestFile(test, "ab");
  EXPECT_TRUE(outcome.ok());
  EXPECT_EQ(outcome.value, trainer::TestLoad::Skipped);
  EXPECT_EQ(test.nametst, "x");
}

// The target is the source with its last four characters replaced by .dat, so x.dat.txt gives
// x.dat.dat. Both refused sources contain .dat, one of them in the middle. The two answers are
// separate: x.tx has no target and is still allowed, so a caller has to ask for both.
TEST(KoderTargets, TargetAndRefusal) {
  struct Case {
    std::string source;
    const char* target;  // null: no target (path too short)
    bool allowed;
  } cases[] = {
      {"x.txt", "x.dat", true},
      {"x.abc", "x.dat", true},
      {"x.dat", "x.dat", false},
      {"x.dat.txt", "x.dat.dat", false},
      {"/a/b/Тест.txt", "/a/b/Тест.dat", true},
      {"x.tx", nullptr, true},
  };
  for (const Case& c : cases) {
    auto target = trainer::koderTarget(c.source);
    if (c.target) {
      // The next line dereferences the target, so a missing one has to end the test here.
      ASSERT_TRUE(target) << c.source;
      EXPECT_EQ(*target, c.target);
    } else {
      EXPECT_FALSE(target) << c.source;
    }
    EXPECT_EQ(trainer::koderAllowed(c.source), c.allowed) << c.source;
  }
}

TEST_F(TestFiles, KoderWritesScrambledCopyThatLoadsBack) {
  const std::string source = write("x.txt", testLines(2));
  const std::string target = *trainer::koderTarget(source);
  ASSERT_TRUE(trainer::koder(source, target).ok());
  auto written = velmaro::readLines(velmaro::pathFrom1251(target));
  ASSERT_TRUE(written.ok());
  // Index 3 is the last plain line and index 4 the first scrambled one, which pins the border
  // between the two.
  EXPECT_EQ(written.value[3], "20");
  EXPECT_EQ(written.value[4], velmaro::koderstr("Заголовок"_w));
  TestBase test;
  ASSERT_TRUE(testLoaded(trainer::loadTestFile(test, target)));
  EXPECT_EQ(test.fileForm, FileForm::Scrambled);
  EXPECT_EQ(test.vprnext[1], "Вопрос 1"_w);
  // Question 2 has the right answer 2 % 4 + 1 = 3, read back through scrambling and decoding.
  EXPECT_EQ(test.otvprav[2], "3");
}

TEST_F(TestFiles, KoderLeavesTargetAloneWhenSourceUnreadable) {
  const std::string target = write("x.dat", {"старое"});
  // x.txt was never written, so the encoding fails at its source. The old line must still be in
  // the target afterwards, which means that the target may not be opened for writing before the
  // source has been read.
  EXPECT_FALSE(trainer::koder(velmaro::pathTo1251(dir_ / "x.txt"), target).ok());
  auto kept = velmaro::readLines(velmaro::pathFrom1251(target));
  ASSERT_TRUE(kept.ok());
  EXPECT_EQ(kept.value, std::vector<std::string>{"старое"_w});
}

// The test in memory written out and read again is the same test, for both
// kinds of file; the time limit keeps its shortest form with a comma.
TEST_F(TestFiles, WrittenTestLoadsBackTheSame) {
  // A limit may be read with a point or a comma but is written with a comma: 0.25 comes back as
  // 0,25, and 10 gets no decimals.
  struct Case {
    const char* name;
    const char* limit;
    const char* limitLine;
  } cases[] = {{"plain.txt", "7,5", "7,5"}, {"scrambled.dat", "10", "10"}, {"point.txt", "0.25", "0,25"}};
  for (const Case& c : cases) {
    auto lines = testLines(3);
    lines[3] = c.limit;
    // A typed-answer question: four empty answers, the answer as text.
    lines.insert(lines.end(), {"Впишите слово", "", "", "", "", "Ответ ёЁ"});
    std::string path = write(c.name, lines);
    const bool scrambled = std::string(c.name).ends_with(".dat");
    if (scrambled) {
      // The plain file that write() just put at this path is replaced by its scrambled copy, so
      // the load below finds what the .dat ending promises.
      ASSERT_TRUE(trainer::koder(write("source.txt", lines), path).ok());
    }

    TestBase loaded;
    ASSERT_TRUE(testLoaded(trainer::loadTestFile(loaded, path))) << c.name;
    // The file says 4 here. A changed value shows that the lines come from the test in memory and
    // are not copied from the file.
    loaded.os4 = 7;
    const std::vector<std::string> out = trainer::testFileLines(loaded);
    // Five header lines and four questions of six lines, the typed one included: 29 lines.
    ASSERT_EQ(out.size(), 5u + 4 * 6) << c.name;
    EXPECT_EQ(out[1], "7") << c.name;
    EXPECT_EQ(out[3], c.limitLine) << c.name;
    // testFileLines gives readable text for both forms; for a .dat file the scrambling is left to
    // writeTestFile, as the stored bytes show below.
    EXPECT_EQ(out[4], "Заголовок"_w) << c.name;
    ASSERT_TRUE(trainer::writeTestFile(velmaro::pathFrom1251(path), loaded).ok());
    const std::string stored = velmaro::readFileBytes(velmaro::pathFrom1251(path)).value;
    // The readable title must be absent from a scrambled file and present in a plain one, so the
    // two conditions are compared with each other.
    EXPECT_EQ(stored.find("Заголовок"_w) == std::string::npos, scrambled) << c.name;

    TestBase again;
    ASSERT_TRUE(testLoaded(trainer::loadTestFile(again, path))) << c.name;
    EXPECT_EQ(again.os3, 3);
    EXPECT_EQ(again.os4, 7);
    // Comparing for equality is sound here: 7.5, 10 and 0.25 have exact binary values, and none is
    // rounded on its way to text and back.
    EXPECT_EQ(again.vrzd, loaded.vrzd) << c.name;
    EXPECT_EQ(again.nametst, "Заголовок"_w);
    EXPECT_EQ(again.kolvopr, 4);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(again.vprnext[k], loaded.vprnext[k]) << c.name << " " << k;
      EXPECT_EQ(again.otv4[k], loaded.otv4[k]) << c.name << " " << k;
      EXPECT_EQ(again.otvprav[k], loaded.otvprav[k]) << c.name << " " << k;
    }
    EXPECT_EQ(again.otvprav[4], "Ответ ёЁ"_w);
  }
}

// Every load tried moves the revision on, a failed or skipped one too: the
// Monitor relies on it to know the test in memory is no longer its own.
TEST_F(TestFiles, EveryLoadTriedMovesTheRevision) {
  TestBase test;
  const std::string good = write("good.txt", testLines(2));
  ASSERT_TRUE(testLoaded(trainer::loadTestFile(test, good)));
  unsigned seen = test.revision;
  // The three outcomes in turn: loaded, failed and skipped. A skipped load has both flags false,
  // since it is neither loaded nor an error.
  const struct {
    std::string path;
    bool loaded;  // else skipped or failed, as `fails` says
    bool fails;
  } cases[] = {
      {good, true, false},
      {velmaro::pathTo1251(dir_ / "missing.txt"), false, true},
      {"ab", false, false},
  };
  for (const auto& c : cases) {
    const velmaro::Result<trainer::TestLoad> load = trainer::loadTestFile(test, c.path);
    EXPECT_EQ(load.ok() && load.value == trainer::TestLoad::Loaded, c.loaded) << c.path;
    EXPECT_EQ(!load.ok(), c.fails) << c.path;
    // The revision is compared with the one after the load before, not with the first, so a step
    // missed by any one case is noticed. By how much it moves does not matter.
    EXPECT_NE(test.revision, seen) << c.path;
    seen = test.revision;
  }
}

// A relative path is taken from the folder given, not the current folder.
TEST_F(TestFiles, RelativePathFromTheGivenFolder) {
  write("rel.txt", testLines(1));
  TestBase test;
  EXPECT_TRUE(testLoaded(trainer::loadTestFile(test, "rel.txt", dir_)));
  // This folder is never created, so the same name must fail there; a success would mean that the
  // folder given had not been used.
  EXPECT_FALSE(trainer::loadTestFile(test, "rel.txt", dir_ / "elsewhere").ok());
}

}  // namespace

namespace {

// A test saved by a Linux editor: UTF-8, LF line ends, with or without the
// mark. It loads as the same Windows-1251 test, and the encode command
// scrambles the Windows-1251 text it stands for.
class Utf8TestFiles : public TestFiles {
 protected:
  std::string writeRaw(const std::string& name, const std::string& bytes) {
    // Binary mode keeps the bytes as given, line ends included. The stream is a temporary and
    // closes at the end of this statement, so the file is complete before its path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return velmaro::pathTo1251(dir_ / name);
  }
  static std::string utf8Text(const std::vector<std::string>& lines, bool mark) {
    // The mark is the three-byte UTF-8 signature and stands once, before the first line.
    std::string text = mark ? "\xEF\xBB\xBF" : "";
    for (const auto& l : lines) text += l + "\n";
    return text;
  }
  // Questions run from 1 to the count of the first test. The counts are compared before the loop,
  // but a difference there does not stop it.
  static void expectSameTest(const TestBase& a, const TestBase& b) {
    EXPECT_EQ(a.nametst, b.nametst);
    EXPECT_EQ(a.kolvopr, b.kolvopr);
    EXPECT_EQ(a.os3, b.os3);
    EXPECT_EQ(a.vrzd, b.vrzd);
    for (int k = 1; k <= a.kolvopr; ++k) {
      EXPECT_EQ(a.vprnext[k], b.vprnext[k]);
      EXPECT_EQ(a.otv1[k], b.otv1[k]);
      EXPECT_EQ(a.otvprav[k], b.otvprav[k]);
    }
  }
};

TEST_F(Utf8TestFiles, LoadsAsTheWindows1251Test) {
  std::vector<std::string> lines = testLines(3);
  lines.insert(lines.end(), {"Столица России?", "", "", "", "", "Москва"});
  // The reference is written by write() in Windows-1251 from the same lines, so all three files
  // should give equal tests whatever their encoding.
  TestBase reference, plain, marked;
  ASSERT_TRUE(testLoaded(trainer::loadTestFile(reference, write("ref.txt", lines))));
  ASSERT_TRUE(testLoaded(trainer::loadTestFile(plain, writeRaw("plain.txt", utf8Text(lines, false)))));
  ASSERT_TRUE(testLoaded(trainer::loadTestFile(marked, writeRaw("mark.txt", utf8Text(lines, true)))));
  expectSameTest(plain, reference);
  expectSameTest(marked, reference);
  EXPECT_EQ(plain.otvprav[4], "Москва"_w);
}

// A scrambled copy of UTF-8 text (as an encoder that knew nothing of UTF-8
// made it) is judged on its decoded lines.
TEST_F(Utf8TestFiles, ScrambledUtf8IsJudgedOnTheDecodedText) {
  std::vector<std::string> lines = testLines(2);
  std::string stored;
  // koderstr gets the UTF-8 bytes themselves here, without the conversion to Windows-1251 that
  // FormFollowsThePath does first. The stored lines from the title on therefore show their
  // encoding only once decoded.
  for (std::size_t i = 0; i < lines.size(); ++i)
    stored += (i < 4 ? lines[i] : velmaro::koderstr(lines[i])) + "\r\n";
  TestBase reference, scrambled;
  ASSERT_TRUE(testLoaded(trainer::loadTestFile(reference, write("ref.txt", lines))));
  ASSERT_TRUE(testLoaded(trainer::loadTestFile(scrambled, writeRaw("s.dat", stored))));
  expectSameTest(scrambled, reference);
}

TEST_F(Utf8TestFiles, ACharacterWithoutWindows1251FormStopsTheLoad) {
  TestBase test;
  ASSERT_TRUE(testLoaded(trainer::loadTestFile(test, write("ok.txt", testLines(1)))));
  std::vector<std::string> lines = testLines(2);
  lines[7] = "ответ ☺";  // line 8
  const auto outcome = trainer::loadTestFile(test, writeRaw("bad.txt", utf8Text(lines, false)));
  ASSERT_FALSE(outcome.ok());
  const std::string& message = outcome.status.error();
  EXPECT_NE(message.find("bad.txt"), std::string::npos);
  EXPECT_NE(message.find("строке 8"_w), std::string::npos) << velmaro::toUtf8(message);
  // The refused file has two questions and the one loaded before has one, so the count tells which
  // test is in memory.
  EXPECT_EQ(test.kolvopr, 1);  // the previous test stays
}

TEST_F(Utf8TestFiles, KoderScramblesTheConvertedText) {
  const std::vector<std::string> lines = testLines(2);
  const std::string fromUtf8 = writeRaw("u.txt", utf8Text(lines, true));
  const std::string from1251 = write("w.txt", lines);
  ASSERT_TRUE(trainer::koder(fromUtf8, velmaro::pathTo1251(dir_ / "u.dat")).ok());
  ASSERT_TRUE(trainer::koder(from1251, velmaro::pathTo1251(dir_ / "w.dat")).ok());
  // Equal bytes mean that neither the encoding of the source nor its mark is carried into the
  // target.
  EXPECT_EQ(velmaro::readFileBytes(dir_ / "u.dat").value, velmaro::readFileBytes(dir_ / "w.dat").value);

  // The four numbers are valid and the title cannot be converted, so the failure comes from the
  // text and not from the header. No target may be left behind by it.
  writeRaw("bad.txt", "3\n4\n5\n20\n☺\n");
  EXPECT_FALSE(
      trainer::koder(velmaro::pathTo1251(dir_ / "bad.txt"), velmaro::pathTo1251(dir_ / "bad.dat")).ok());
  EXPECT_FALSE(fs::exists(dir_ / "bad.dat"));
}

// The Monitor's save writes a test back in the layout its file has: the
// encoding, the mark, the line ends and an unended last line stay, for
// plain and scrambled files. A file saved unchanged keeps every byte; a
// changed threshold changes only its line.
TEST_F(Utf8TestFiles, SaveKeepsTheFileLayout) {
  struct Case {
    const char* name;
    bool utf8, mark, crlf, lastLineEnded;
  } cases[] = {
      {"windows1251_crlf.txt", false, false, true, true},
      {"utf8_lf.txt", true, false, false, true},
      {"utf8_mark_crlf.txt", true, true, true, true},
      {"utf8_lf_scrambled.dat", true, false, false, true},
      {"windows1251_scrambled.dat", false, false, true, true},
      {"unended_lf.txt", true, false, false, false},
  };
  std::vector<std::string> lines = testLines(2);
  // These letters, the dash and the ellipsis exist in Windows-1251, so one text serves all the
  // cases. They take one byte each there and two or three in UTF-8, so a save in the wrong
  // encoding changes the bytes.
  lines.insert(lines.end(), {"Ёлка — это…", "ель", "сосна", "дуб", "клён", "1"});
  for (const Case& c : cases) {
    const bool scrambled = std::string(c.name).ends_with(".dat");
    // Builds the file byte by byte without the writer under test, so the expected bytes do not
    // depend on it. The first line is a parameter because the changed threshold stands there.
    auto bytesWith = [&](const std::string& firstLine) {
      std::string bytes = c.mark ? "\xEF\xBB\xBF" : "";
      for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = i == 0 ? firstLine : lines[i];
        if (!c.utf8) line = velmaro::toCp1251(line);
        // Conversion has to come before scrambling: scrambled bytes are no longer UTF-8 text that
        // could be converted.
        if (scrambled && i >= 4) line = velmaro::koderstr(line);
        bytes += line;
        // Lines between others always get their end; the last one gets it if the case says so.
        if (i + 1 < lines.size() || c.lastLineEnded) bytes += c.crlf ? "\r\n" : "\n";
      }
      return bytes;
    };
    const std::string original = bytesWith(lines[0]);
    // The form is passed along with the bytes, since the encoding of a scrambled file has to be
    // judged on decoded lines.
    const trainer::TextLayout layout =
        trainer::layoutOf(original, scrambled ? FileForm::Scrambled : FileForm::Plain);
    EXPECT_EQ(layout.utf8, c.utf8) << c.name;
    EXPECT_EQ(layout.mark, c.mark) << c.name;
    EXPECT_EQ(layout.crlf, c.crlf) << c.name;
    EXPECT_EQ(layout.lastLineEnded, c.lastLineEnded) << c.name;

    const std::string path = writeRaw(c.name, original);
    TestBase test;
    ASSERT_TRUE(testLoaded(trainer::loadTestFile(test, path))) << c.name;
    ASSERT_TRUE(trainer::writeTestFile(velmaro::pathFrom1251(path), test).ok()) << c.name;
    EXPECT_EQ(velmaro::readFileBytes(velmaro::pathFrom1251(path)).value, original) << c.name;
    test.os3 = 0;
    ASSERT_TRUE(trainer::writeTestFile(velmaro::pathFrom1251(path), test).ok()) << c.name;
    // The second save starts from the file the first one wrote, so the layout has to survive both.
    // With os3 at 0 the first line alone goes from 3 to 0.
    EXPECT_EQ(velmaro::readFileBytes(velmaro::pathFrom1251(path)).value, bytesWith("0")) << c.name;
  }
}

// A file nobody may write is refused before anything is written, also for
// root, who could write it anyway; the file keeps its bytes and its mode.
TEST_F(Utf8TestFiles, ReadOnlyFileIsRefused) {
  const std::string path = write("locked.txt", testLines(2));
  const fs::path file = velmaro::pathFrom1251(path);
  const std::string before = velmaro::readFileBytes(file).value;
  TestBase test;
  ASSERT_TRUE(testLoaded(trainer::loadTestFile(test, path)));
  // The load comes first, and the file is made read-only after it. TearDown can still remove it,
  // because deleting a file needs write permission on its folder and not on the file.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // With a changed threshold, a save that did go through would show in the bytes compared below.
  test.os3 = 0;
  const velmaro::Status written = trainer::writeTestFile(file, test);
  EXPECT_FALSE(written.ok());
  EXPECT_NE(written.error().find("только для чтения"_w), std::string::npos)
      << velmaro::toUtf8(written.error());
  EXPECT_EQ(velmaro::readFileBytes(file).value, before);
  // A save that put a new file in place of the old one could leave other permission bits; all of
  // them are compared, so write permission must not have been added for anyone.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace
