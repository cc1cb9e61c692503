// The command's header options, its output forms and its refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_convert.h"
#include "trainer/testfile.h"

namespace {

using namespace converttest;

std::string giftBank(int questions) {
  std::string bank;
  for (int i = 1; i <= questions; ++i)
    bank += "Сколько будет " + std::to_string(i) + " + 1? {=" + std::to_string(i + 1) + " ~0 ~-1}\n\n";
  return bank;
}

// Without options: grades 3, 4 and 5 at 50, 70 and 90 % of the questions,
// rounded up, and a minute a question.
TEST(ConvertedTests, HeaderFromTheShareOfQuestions) {
  struct {
    int questions;
    Lines header;
  } const cases[] = {{1, {"1", "1", "1", "1"}},
                     {3, {"2", "3", "3", "3"}},
                     {10, {"5", "7", "9", "10"}},
                     {11, {"6", "8", "10", "11"}}};
  for (const auto& c : cases) {
    const fs::path dir = checktest::freshFolder();
    writeUtf8(dir / "Счёт.gift", giftBank(c.questions));
    const CheckRun run = runConvert(dir, {"Счёт.gift", "-o", "t.txt"});
    EXPECT_EQ(run.exit, 0);
    const Lines test = testLines(dir / "t.txt");
    ASSERT_EQ(test.size(), 5u + 6u * c.questions);
    EXPECT_EQ(Lines(test.begin(), test.begin() + 4), c.header) << c.questions;
    EXPECT_EQ(test[4], "Счёт");  // no category: the bank's file name
    expectChecksClean(dir, "t.txt");
  }
}

TEST(ConvertedTests, HeaderTitleAndFormFromOptions) {
  const fs::path dir = checktest::freshFolder();
  writeUtf8(dir / "b.gift", "$CATEGORY: $course$/top/Счёт\n\n" + giftBank(4));
  const Lines options{"--grade3", "2",         "--grade4", "3",       "--grade5",
                      "4",        "--minutes", "1,5",      "--title", "Устный счёт"};
  auto run = [&](const std::string& out, bool utf8) {
    Lines args{"b.gift", "-o", out};
    args.insert(args.end(), options.begin(), options.end());
    if (utf8) args.push_back("--utf8");
    return runConvert(dir, args);
  };
  EXPECT_EQ(run("t.txt", false).exit, 0);
  const Lines test = testLines(dir / "t.txt");
  EXPECT_EQ(Lines(test.begin(), test.begin() + 5), (Lines{"2", "3", "4", "1,5", "Устный счёт"}));

  // UTF-8 with LF, as a Linux editor keeps it; the same test to the trainer.
  EXPECT_EQ(run("u.txt", true).exit, 0);
  std::string utf8;
  for (const auto& l : test) utf8 += l + "\n";
  EXPECT_EQ(velmaro::readFileBytes(dir / "u.txt").value, utf8);
  // Scrambled when the name asks for it; read back as the same test.
  EXPECT_EQ(run("s.dat", false).exit, 0);
  const auto plain = trainer::readTestLines(dir / "t.txt", trainer::FileForm::Plain);
  const auto scrambled = trainer::readTestLines(dir / "s.dat", trainer::FileForm::Scrambled);
  ASSERT_TRUE(scrambled.ok());
  EXPECT_EQ(scrambled.value, plain.value);
  EXPECT_NE(velmaro::readFileBytes(dir / "s.dat").value, velmaro::readFileBytes(dir / "t.txt").value);
  for (const char* t : {"t.txt", "u.txt", "s.dat"}) expectChecksClean(dir, t);
  // A scrambled test is Windows-1251 only.
  EXPECT_EQ(run("v.dat", true).exit, 2);
  EXPECT_FALSE(fs::exists(dir / "v.dat"));
}

// The trainer takes 100 questions at most: the rest are told, each at its line.
TEST(ConvertedTests, QuestionsBeyondAHundredAreTold) {
  const fs::path dir = checktest::freshFolder();
  writeUtf8(dir / "b.gift", giftBank(102));
  const CheckRun run = runConvert(dir, {"b.gift", "-o", "t.txt"});
  EXPECT_EQ(run.exit, 1);
  const std::string why =
      "»: в тесте уже 100 вопросов, больше тренажёр не берёт: разделите банк на несколько тестов";
  EXPECT_EQ(
      run.out,
      (Lines{"b.gift:201: предупреждение: вопрос «Сколько будет 101 + 1?" + why,
             "b.gift:203: предупреждение: вопрос «Сколько будет 102 + 1?" + why,
             "b.gift: итог: вопросов в банке 102, перенесено 100, пропущено 2 (GIFT); записан тест "
             "«t.txt»: вопросов 100, оценка 3 от 50, 4 от 70, 5 от 90 правильных ответов, время 100 мин"}));
  EXPECT_EQ(testLines(dir / "t.txt").size(), 5u + 600u);
  expectChecksClean(dir, "t.txt");
}

TEST(ConvertedTests, RefusalsEndWithStatusTwo) {
  const fs::path dir = checktest::freshFolder();
  writeUtf8(dir / "plain.txt", "Просто заметки учителя\nбез вопросов\n");
  writeUtf8(dir / "b.gift", giftBank(1));
  struct {
    Lines args;
    std::string said;  // the start of the first line on stdout; empty: the call is refused on stderr
  } const cases[] = {
      {{"missing.gift", "-o", "t.txt"}, "missing.gift: ошибка: "},
      {{"plain.txt", "-o", "t.txt"}, "plain.txt: ошибка: формат банка не распознан"},
      {{"b.gift"}, ""},
      {{"b.gift", "-o", "t.txt", "--grade3", "три"}, ""},
      {{"b.gift", "-o", "t.txt", "--minutes", "0"}, ""},
      {{"b.gift", "-o", "b.gift"}, "b.gift: ошибка: файл, в который пишут, — тот же"},
      {{"b.gift", "-o", "нет/t.txt"}, "нет/t.txt: ошибка: тест не записан"},
  };
  for (const auto& c : cases) {
    const CheckRun run = runConvert(dir, c.args);
    EXPECT_EQ(run.exit, 2) << c.args[0];
    if (c.said.empty()) {
      EXPECT_TRUE(run.out.empty());
      EXPECT_TRUE(run.err.starts_with("velmaro-convert: ")) << run.err;
    } else {
      ASSERT_FALSE(run.out.empty()) << run.err;
      EXPECT_TRUE(run.out[0].starts_with(c.said)) << run.out[0];
    }
    EXPECT_FALSE(fs::exists(dir / "t.txt"));
  }
}

}  // namespace
