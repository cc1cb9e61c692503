/*
 * Runs the statistics command in process, from an argument list to the exit code, the text output
 * and the CSV file. A helper passes the arguments through the shared command-line reader and then
 * to the command, catching both output streams as strings, so one result value covers a refusal by
 * the reader, a run and a command that declines. The tests compare the CSV byte for byte after
 * conversion to UTF-8, look for fragments of the text output, and check the code and message of
 * refused arguments.
 */
#include "gradebook/statisticscommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/cp1251.h"
#include "support.h"

namespace gradebook {
namespace {
namespace fs = std::filesystem;

// The report folder of the statistics scenario: algebra (four attempts),
// physics (one) and two reports without a title line.
fs::path statisticsFolder() {
  // Two steps up from scenarios/gradebook/prog/class7 lead to scenarios/gradebook, the parent of
  // both report folders.
  return testing::classFolder().parent_path().parent_path() / "statistics" / "prog" / "reports";
}

// An rc of -1 means the command returned no exit code; 100 and above means the reader stopped
// first.
struct Outcome {
  int rc = -1;
  std::string out, err;
};

// The command line read as the journal's main reads it, then the command.
Outcome run(std::vector<std::string> args, const StatisticsPrinter& printer = {}) {
  args.insert(args.begin(), "gradebook");
  // These pointers refer into the strings of args, so args must not change once the loop has
  // filled argv.
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  const velmaro::ProgramUsage usage{
      .command = "gradebook", .description = "", .options = statisticsOptions()};
  const velmaro::CommandLine line =
      velmaro::readCommandLine(static_cast<int>(argv.size()), argv.data(), usage);
  Outcome r;
  if (line.exitCode) {
    // The offset keeps the two sources of a code apart: 2 from the reader becomes 102, while 2
    // from the command stays 2.
    r.rc = 100 + *line.exitCode;  // refused by the reader itself
    return r;
  }
  std::ostringstream out, err;
  std::optional<int> rc = statisticsCommand(line, printer, out, err);
  r.rc = rc ? *rc : -1;
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The three tables of the workbook's statistics sheets, numbers with a
// decimal comma, absent figures empty.
TEST(StatisticsCommands, CsvHoldsTheFiguresOfEveryTest) {
  testing::ScratchDir dir;
  const Outcome r = run({"--stats", statisticsFolder().string(), "--csv", (dir / "stats.csv").string()});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // Question 3 of algebra shows the rounding: 1 wrong of 3 answers is written 0,3333. In the
  // untitled test the lower group's share is blank, so the discrimination is blank too, although
  // the upper share is 0.
  const std::string expected =
      "Тест;Попыток;Средний балл;Медиана времени, сек.;Время истекло;5;4;3;2\r\n"
      "Алгебра;4;1,5;250;1;1;1;0;2\r\n"
      "Физика;1;1;50;0;0;0;0;1\r\n"
      "Тест из настроек (без названия);2;0,5;12,5;0;0;0;1;1\r\n"
      "\r\n"
      "Тест;№;Ответов;Неверно;Слабые: неверно;Сильные: неверно;Различение;Отметка;Текст вопроса\r\n"
      "Алгебра;1;4;0,75;0,5;1;-0,5;сильные ошибаются чаще слабых;Сколько сторон у квадрата?\r\n"
      "Алгебра;2;4;0,25;0,5;0;0,5;;Сколько будет 2+2?\r\n"
      "Алгебра;3;3;0,3333;1;0;1;;Корень из 9?\r\n"
      "Физика;1;1;1;;;;почти все ошибаются;Что такое сила?\r\n"
      "Физика;2;1;0;;;;почти никто не ошибается;\r\n"
      "Тест из настроек (без названия);1;1;0;;0;;почти никто не ошибается;\r\n"
      "\r\n"
      "Тест;Класс;Попыток;Средний балл;5;4;3;2\r\n"
      "Алгебра;7а;2;1,5;0;1;0;1\r\n"
      "Алгебра;7б;2;1,5;1;0;0;1\r\n"
      "Физика;7а;1;1;0;0;0;1\r\n"
      "Тест из настроек (без названия);7а;1;1;0;0;1;0\r\n"
      "Тест из настроек (без названия);7б;1;0;0;0;0;1\r\n";
  EXPECT_EQ(velmaro::toUtf8(testing::slurp(dir / "stats.csv")), expected);
}

TEST(StatisticsCommands, TextNamesEachTestWithItsTables) {
  const Outcome r = run({"--stats", statisticsFolder().string()});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(
      r.out.find("Алгебра\nПопыток: 4. Средний балл: 1,50. Медиана времени, сек.: 250. Время истекло: 1.\n"),
      std::string::npos)
      << r.out;
  // The same figures as the CSV row, in percent: 3 wrong of 4 is 75 %, and 50 % less 100 % gives
  // -0,50.
  EXPECT_NE(r.out.find("1  4        75 %     50 %             100 %             -0,50       "
                       "сильные ошибаются чаще слабых  Сколько сторон у квадрата?\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Тест из настроек (без названия)\nПопыток: 2."), std::string::npos);
}

TEST(StatisticsCommands, WrongArgumentsAndFoldersAreRefused) {
  struct Case {
    std::vector<std::string> args;
    int rc;
    const char* err;
  };
  const Case cases[] = {
      {{"--csv", "/tmp/a.csv"},
       2,
       "--csv и --pdf пишут статистику: укажите и папку отчетов, --stats ПАПКА\n"},
      {{"--stats", "/nonexistent/отчеты"}, 1, "Нет папки отчетов: /nonexistent/отчеты\n"},
      {{"--stats", "/tmp", "--pdf", "/tmp/x.pdf"}, 1, "PDF здесь не записать: нет средств печати.\n"},
      {{"--stats", "/tmp", "--xls", "a"}, 102, ""},  // an unknown option: the reader's usage
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.rc, c.rc) << c.args[0] << " " << c.args.size();
    // For the 102 case err is empty because run returns before it copies the streams.
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_EQ(run({}).rc, -1);  // no statistics asked for: the program goes on
}

}  // namespace
}  // namespace gradebook
