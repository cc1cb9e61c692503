// Tests out to a bank and back: through GIFT and the platform's XML every
// sample test the suite carries comes back as it was (the header given by
// the options), through Aiken its multiple-choice questions do, and each
// typed-answer question is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/format.h"
#include "common/scramble.h"
#include "run_convert.h"
#include "trainer/testfile.h"

namespace {

using namespace converttest;

// The test's lines as the trainer reads them (decoded), in UTF-8.
Lines decoded(const fs::path& file) {
  // The path is turned into Windows-1251 before the form is chosen from it. A failed read is only
  // recorded here, as gtest's ASSERT cannot stand in a function that returns a value, so the
  // caller goes on with whatever lines came back.
  auto lines = trainer::readTestLines(file, trainer::fileFormFor(velmaro::pathTo1251(file)));
  EXPECT_TRUE(lines.ok()) << file;
  Lines utf8;
  for (const auto& l : lines.value) utf8.push_back(velmaro::toUtf8(l));
  return utf8;
}

// Both folders are walked to their full depth and the endings are matched in lower case only. The
// order of a directory walk is not specified, so no test may count on which sample comes first.
std::vector<fs::path> sampleTests() {
  std::vector<fs::path> all;
  for (const char* folder : {"assets/тесты", "tools/demo/sources"})
    for (const auto& e : fs::recursive_directory_iterator(fs::path(VELMARO_SOURCE) / folder))
      if (e.path().extension() == ".txt" || e.path().extension() == ".dat") all.push_back(e.path());
  return all;
}

// The options that give the header of `test` back.
Lines headerOptions(const Lines& test) {
  // Needs at least four lines in `test`. The fifth line has no option here, so it can come back
  // only through the bank.
  return {"--grade3", test[0], "--grade4", test[1], "--grade5", test[2], "--minutes", test[3]};
}

TEST(RoundTrips, EverySampleTestThroughGiftAndXmlComesBackTheSame) {
  const auto samples = sampleTests();
  // Without this floor, a moved or emptied folder would leave the loops with nothing to do and the
  // tests would pass.
  ASSERT_GE(samples.size(), 5u);
  for (const fs::path& sample : samples) {
    for (const char* bank : {"bank.gift", "bank.xml"}) {
      SCOPED_TRACE(sample.filename().string() + " through " + bank);
      // Each pair of sample and bank gets its own folder, so back.txt can only be the one written
      // in this turn.
      const fs::path dir = checktest::freshFolder();
      const std::string name = sample.filename().string();
      fs::copy_file(sample, dir / name);
      const Lines original = decoded(dir / name);
      const CheckRun out = runConvert(dir, {name, "-o", bank});
      // Nothing can be read back without a bank, so a failure ends the whole test. The output is
      // checked for emptiness first because front() on an empty vector is undefined.
      ASSERT_EQ(out.exit, 0) << (out.out.empty() ? out.err : out.out.front());
      Lines back{bank, "-o", "back.txt"};
      for (const auto& o : headerOptions(original)) back.push_back(o);
      const CheckRun in = runConvert(dir, back);
      ASSERT_EQ(in.exit, 0) << (in.out.empty() ? in.err : in.out.front());
      // The whole file is compared: the first four lines prove the options were carried over, the
      // rest that the bank kept the questions.
      EXPECT_EQ(decoded(dir / "back.txt"), original);
      expectChecksClean(dir, "back.txt");
    }
  }
}

TEST(RoundTrips, EverySampleTestThroughAikenKeepsItsChoicesAndTellsTypedAnswers) {
  for (const fs::path& sample : sampleTests()) {
    SCOPED_TRACE(sample.filename().string());
    const fs::path dir = checktest::freshFolder();
    const std::string name = sample.filename().string();
    fs::copy_file(sample, dir / name);
    const Lines original = decoded(dir / name);
    // The questions Aiken can hold, and the lines of those it cannot.
    Lines choices;
    std::vector<int> typedLines;
    // Five header lines come first, then six lines a question: its text, four answers and the
    // right answer. Eleven lines thus give one question, at q = 5; an incomplete block at the end
    // is left out. Four empty answers mark a typed-answer question, whose sixth line is the answer
    // itself.
    for (std::size_t q = 5; q + 6 <= original.size(); q += 6) {
      const bool typed = original[q + 1].empty() && original[q + 2].empty() && original[q + 3].empty() &&
                         original[q + 4].empty();
      if (typed) typedLines.push_back(static_cast<int>(q) + 1);
      else choices.insert(choices.end(), original.begin() + q, original.begin() + q + 6);
    }
    const CheckRun out = runConvert(dir, {name, "-o", "bank.txt"});
    // Leaving questions out gives exit code 1, yet the bank is still written, and the steps below
    // convert it back.
    EXPECT_EQ(out.exit, typedLines.empty() ? 0 : 1);
    // One warning for each typed question, in file order, and one closing line. The loop below
    // indexes by this size, so a mismatch has to stop the test.
    ASSERT_EQ(out.out.size(), typedLines.size() + 1);
    for (std::size_t i = 0; i < typedLines.size(); ++i) {
      EXPECT_TRUE(
          out.out[i].starts_with(name + ":" + std::to_string(typedLines[i]) + ": предупреждение: вопрос «"))
          << out.out[i];
      EXPECT_TRUE(
          out.out[i].ends_with("вопрос с вводом ответа: в Aiken есть только вопросы с выбором ответа"))
          << out.out[i];
    }
    const CheckRun in = runConvert(dir, {"bank.txt", "-o", "back.txt"});
    ASSERT_EQ(in.exit, 0) << (in.out.empty() ? in.err : in.out.front());
    const Lines back = decoded(dir / "back.txt");
    // No header options were given on the way back, so the five header lines are left out of the
    // comparison.
    EXPECT_EQ(Lines(back.begin() + 5, back.end()), choices);
    expectChecksClean(dir, "back.txt");
  }
}

// What a sample test lacks: a picture in its media folder, the signs GIFT
// and XML mark up, a scrambled file on both ends.
TEST(RoundTrips, PicturesAndMarkupSignsComeBackInScrambledTests) {
  const fs::path dir = checktest::freshFolder();
  fs::create_directories(dir / "Звери.baz");
  fs::create_directories(dir / "копия");
  // The length is given because the fifth byte is zero: without it the string would end after four
  // bytes instead of ten.
  const std::string jpeg = std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);
  ASSERT_TRUE(velmaro::writeFileAtomic(dir / "Звери.baz" / "kot.jpg", jpeg).ok());
  // Five header lines and four questions, each for one risk: a quoted picture name, markup signs
  // in the text and answers, a typed answer, and two real answers filled up to four with dashes.
  const Lines test{"1",
                   "2",
                   "3",
                   "2,5",
                   "Звери: {весёлые} #1",
                   "Кто это? См. файл \"kot.jpg\"",
                   "кот",
                   "пёс",
                   "ёж",
                   "ёрш",
                   "1",
                   "Сколько будет 2 < 3 & 4 > 1 ~ = ::?",
                   "a=b",
                   "~c",
                   "{d}",
                   "#e",
                   "4",
                   "Как зовут кота?",
                   "",
                   "",
                   "",
                   "",
                   "Мурзик",
                   "Кот — зверь?",
                   "Верно",
                   "Неверно",
                   "—",
                   "—",
                   "1"};
  std::vector<std::string> lines;
  // The first four lines stay plain and the rest are scrambled. Conversion comes first, as
  // koderstr has to work on the Windows-1251 bytes that the file holds.
  for (std::size_t i = 0; i < test.size(); ++i)
    lines.push_back(i < 4 ? test[i] : velmaro::koderstr(velmaro::toCp1251(test[i])));
  ASSERT_TRUE(velmaro::writeLines(dir / "Звери.dat", lines).ok());
  for (const char* bank : {"b.gift", "b.xml"}) {
    SCOPED_TRACE(bank);
    const CheckRun out = runConvert(dir, {"Звери.dat", "-o", bank});
    EXPECT_EQ(out.exit, 0) << (out.out.empty() ? out.err : out.out.front());
    ASSERT_EQ(out.out.size(), 1u);
    EXPECT_TRUE(out.out[0].ends_with(
        std::string(bank) == "b.xml" ? "файлы вопросов вложены: 1"
                                     : "ссылок на файлы 1: файлы лежат в папке «Звери.baz», на платформу их "
                                       "загружают отдельно"))
        << out.out[0];
    // The dashes filling a question's missing answers stay behind.
    EXPECT_EQ(
        velmaro::readFileBytes(dir / bank).value.find(std::string(bank) == "b.xml" ? "<text>—</text>" : "~—"),
        std::string::npos);
    // Emptied for each bank, or a test or picture left by one could pass for the output of the
    // next.
    fs::remove_all(dir / "копия");
    fs::create_directories(dir / "копия");
    // The minutes are given as 2.5 and must come back as 2,5, the spelling in the header of
    // `test`.
    const CheckRun in = runConvert(dir, {bank, "-o", "копия/Звери.dat", "--grade3", "1", "--grade4", "2",
                                         "--grade5", "3", "--minutes", "2.5"});
    EXPECT_EQ(in.exit, 0) << (in.out.empty() ? in.err : in.out.front());
    EXPECT_EQ(decoded(dir / "копия" / "Звери.dat"), test);
    // The platform's XML carries the picture itself; GIFT only its name.
    EXPECT_EQ(fs::exists(dir / "копия" / "Звери.baz" / "kot.jpg"), std::string(bank) == "b.xml");
    if (std::string(bank) == "b.xml") {
      EXPECT_EQ(velmaro::readFileBytes(dir / "копия" / "Звери.baz" / "kot.jpg").value, jpeg);
    }
    expectChecksClean(dir / "копия", "Звери.dat");
  }
}

}  // namespace
