// The command as a whole: its calls and exit statuses, several files at
// once, scrambled tests and tests with their media folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp1251.h"
#include "common/scramble.h"
#include "run_checker.h"
#include "trainer/testfile.h"

namespace {

using namespace checktest;
using Lines = std::vector<std::string>;

const Lines kNature = {
    "1",      "2",     "3",       "15",      "Природа", "Кто это? См. файл \"pauk.jpg\"",
    "паук",   "жук",   "муха",    "оса",     "1",       "Что звучит? См. файл \"ptica.wav\"",
    "синица", "дятел", "соловей", "кукушка", "4",       "Сколько ног у паука?",
    "",       "",      "",        "",        "8"};

class CheckerRuns : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = freshFolder(); }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(CheckerRuns, CallsAndExitStatus) {
  Lines bad = goodTest();
  bad[10] = "7";
  writeTest(dir_ / "good.txt", goodTest());
  writeTest(dir_ / "bad.txt", bad);
  fs::create_directory(dir_ / "folder.txt");
  struct Case {
    Lines args;
    int exit;
    bool usage;  // the usage text on stderr
  } cases[] = {
      {{}, 2, true},
      {{"-x", "good.txt"}, 2, true},
      {{"good.txt"}, 0, false},
      {{"good.txt", "bad.txt"}, 1, false},
      {{"missing.txt"}, 2, false},
      {{"folder.txt"}, 2, false},
      {{"bad.txt", "missing.txt", "good.txt"}, 2, false},  // unreadable wins over errors
      {{"--", "good.txt"}, 0, false},
  };
  for (const Case& c : cases) {
    std::string call;
    for (const auto& a : c.args) call += a + " ";
    SCOPED_TRACE(call);
    const CheckRun run = runChecker(dir_, c.args);
    EXPECT_EQ(run.exit, c.exit);
    EXPECT_EQ(run.err.find("Использование: velmaro-check ФАЙЛ...") != std::string::npos, c.usage) << run.err;
  }

  const CheckRun help = runChecker(dir_, {"--help"});
  EXPECT_EQ(help.exit, 0);
  ASSERT_FALSE(help.out.empty());
  EXPECT_EQ(help.out[0], "Использование: velmaro-check ФАЙЛ...");

  // Every file is reported in the order given, the unreadable one in place.
  const CheckRun several = runChecker(dir_, {"bad.txt", "missing.txt", "good.txt"});
  ASSERT_EQ(several.out.size(), 4u);
  EXPECT_EQ(several.out[0].rfind("bad.txt:11: ошибка: ", 0), 0u) << several.out[0];
  EXPECT_EQ(several.out[1].rfind("bad.txt: итог: ", 0), 0u) << several.out[1];
  EXPECT_EQ(several.out[2].rfind("missing.txt: ошибка: Не удалось прочитать файл ", 0), 0u) << several.out[2];
  EXPECT_EQ(several.out[3].rfind("good.txt: итог: ", 0), 0u) << several.out[3];
}

// A scrambled copy made by the trainer's encode command reads as its plain
// original; its media folder is the plain test's.
TEST_F(CheckerRuns, ScrambledTestWithItsMedia) {
  fs::create_directories(dir_ / "Тесты" / "Природа.baz");
  writeTest(dir_ / "Тесты" / "Природа.txt", kNature);
  ASSERT_TRUE(velmaro::writeFileAtomic(dir_ / "Тесты" / "Природа.baz" / "pauk.jpg", "jpeg").ok());
  ASSERT_TRUE(velmaro::writeFileAtomic(dir_ / "Тесты" / "Природа.baz" / "ptica.wav", "wave").ok());
  ASSERT_TRUE(trainer::koder(velmaro::pathTo1251(dir_ / "Тесты" / "Природа.txt"),
                             velmaro::pathTo1251(dir_ / "Тесты" / "Природа.dat"))
                  .ok());

  const CheckRun run = runChecker(dir_ / "Тесты", {"Природа.dat", "Природа.txt"});
  EXPECT_EQ(run.exit, 0);
  const std::string tail =
      ": итог: вопросов 3, из них с вводом ответа 1, ссылок на файлы 2; оценка 3 от 1, 4 от 2, 5 от 3 "
      "правильных ответов, время 15 мин; ";
  EXPECT_EQ(run.out, (Lines{"Природа.dat" + tail + "закодированный; ошибок 0, предупреждений 0",
                            "Природа.txt" + tail + "обычный; ошибок 0, предупреждений 0"}));

  // Without its sound the test still loads; the checker says what is missing.
  fs::remove(dir_ / "Тесты" / "Природа.baz" / "ptica.wav");
  const CheckRun missing = runChecker(dir_ / "Тесты", {"Природа.dat"});
  EXPECT_EQ(missing.exit, 0);
  ASSERT_EQ(missing.out.size(), 2u);
  EXPECT_EQ(missing.out[0],
            "Природа.dat:12: предупреждение: вопрос 2: нет файла «ptica.wav» в папке «Природа.baz»");
}

// The media folder is cut from the whole path, as the trainer's dialog gives
// it: a folder above the test whose name holds ".txt" takes the cut.
TEST_F(CheckerRuns, MediaFolderFromTheWholePath) {
  fs::create_directories(dir_ / "old.txt.files");
  fs::create_directories(dir_ / "old.baz");
  writeTest(dir_ / "old.txt.files" / "Природа.txt", kNature);
  ASSERT_TRUE(velmaro::writeFileAtomic(dir_ / "old.baz" / "pauk.jpg", "jpeg").ok());
  ASSERT_TRUE(velmaro::writeFileAtomic(dir_ / "old.baz" / "ptica.wav", "wave").ok());
  const CheckRun run = runChecker(dir_ / "old.txt.files", {"Природа.txt"});
  EXPECT_EQ(run.exit, 0);
  ASSERT_EQ(run.out.size(), 1u) << run.out[0];
}

// A file's own bytes never reach the terminal as control characters.
TEST_F(CheckerRuns, ControlCharactersOfTheFileAreShownEscaped) {
  Lines test = goodTest();
  test[10] = "\x1b[2J";
  writeTest(dir_ / "t.txt", test);
  const CheckRun run = runChecker(dir_, {"t.txt"});
  ASSERT_EQ(run.out.size(), 2u);
  EXPECT_EQ(run.out[0],
            "t.txt:11: ошибка: вопрос 1: в строке правильного ответа должен стоять номер от 1 до 4, а стоит "
            "«\\x1B[2J»; тренажёр пропустит вопрос");
}

// A test saved in UTF-8 by a Linux editor is read as the trainer reads it:
// with or without the byte-order mark, CR LF or LF, plain or scrambled (the
// scrambled one judged on its decoded text).
TEST_F(CheckerRuns, Utf8Tests) {
  // Two equal answers: the warning quotes the text, which must come out as
  // it was written.
  Lines good = checktest::goodTest();
  good[20] = "зелёное";
  std::string crlf, lf, scrambled;
  for (std::size_t i = 0; i < good.size(); ++i) {
    crlf += good[i] + "\r\n";
    lf += good[i] + "\n";
    scrambled += (i < 4 ? good[i] : velmaro::koderstr(good[i])) + "\r\n";
  }
  ASSERT_TRUE(velmaro::writeFileAtomic(dir_ / "crlf.txt", crlf).ok());
  ASSERT_TRUE(velmaro::writeFileAtomic(dir_ / "mark.txt", "\xEF\xBB\xBF" + lf).ok());
  ASSERT_TRUE(velmaro::writeFileAtomic(dir_ / "utf8.dat", scrambled).ok());
  const std::string same = ":21: предупреждение: вопрос 3: ответы 2 и 3 одинаковы: «зелёное»";
  const std::string tail =
      ": итог: вопросов 3, из них с вводом ответа 1, ссылок на файлы 0; оценка 3 от 1, 4 от 2, 5 от 3 "
      "правильных ответов, время 20 мин; ";
  const CheckRun run = runChecker(dir_, {"crlf.txt", "mark.txt", "utf8.dat"});
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.out,
            (Lines{"crlf.txt" + same, "crlf.txt" + tail + "обычный; ошибок 0, предупреждений 1",
                   "mark.txt" + same, "mark.txt" + tail + "обычный; ошибок 0, предупреждений 1",
                   "utf8.dat" + same, "utf8.dat" + tail + "закодированный; ошибок 0, предупреждений 1"}));

  // Characters Windows-1251 lacks: the trainer refuses the file; every line
  // holding one is told, and the rest of the test is still judged.
  Lines lacking = good;
  lacking[5] = "Чему равна Ω?";
  lacking[7] = "4 😀";
  lacking[10] = "7";
  std::string bytes;
  for (const auto& l : lacking) bytes += l + "\r\n";
  ASSERT_TRUE(velmaro::writeFileAtomic(dir_ / "lacking.txt", bytes).ok());
  const CheckRun bad = runChecker(dir_, {"lacking.txt"});
  EXPECT_EQ(bad.exit, 1);
  const std::string why =
      ") нет в кодировке Windows-1251, в которой тренажёр читает тесты: тренажёр не загрузит тест; замените "
      "знак";
  // Each shown as itself and by its code.
  EXPECT_EQ(bad.out,
            (Lines{"lacking.txt:6: ошибка: знака «Ω» (U+03A9" + why,
                   "lacking.txt:8: ошибка: знака «😀» (U+1F600" + why,
                   "lacking.txt:11: ошибка: вопрос 1: правильный ответ 7, а ответов с таким номером нет "
                   "(только 1–4): верно ответить нельзя",
                   "lacking.txt" + same, "lacking.txt" + tail + "обычный; ошибок 3, предупреждений 1"}));
}

}  // namespace
