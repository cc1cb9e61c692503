#include "gradebook/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp1251.h"
#include "gradebook/collect.h"
#include "support.h"

namespace gradebook {
namespace {
using velmaro::toCp1251;
using velmaro::toUtf8;

// The six texts of a row, in the order the row keeps them.
std::vector<std::string> fieldsOf(const ReportRecord& r) {
  return {std::string(r.path()),  std::string(r.student()), std::string(r.test()),
          std::string(r.score()), std::string(r.grade()),   std::string(r.dateTime())};
}

// The row of `texts`, in the order the row keeps them.
ReportRecord rowOf(const std::vector<std::string>& texts) {
  return ReportRecord(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
}

// A row keeps its texts in one block: one text of any length stands beside
// the other five as they were given, and copies are rows of their own.
TEST(ReportRecords, EachTextIsKeptAloneAndCopiesStandApart) {
  const std::vector<std::string> given = {"/r/a.txt", "st", "test", " 3", " 4", " 01_09_2023"};
  const std::string values[] = {"", "x", std::string("a\0b", 3), std::string(300, 'q'), toCp1251("Ёжик ё")};
  for (int f = 0; f < 6; ++f)
    for (const std::string& v : values) {
      std::vector<std::string> want = given;
      want[f] = v;
      ReportRecord r = rowOf(want);
      EXPECT_EQ(fieldsOf(r), want) << "field " << f << ", value of " << v.size() << " bytes";
      const ReportRecord copy = r;
      std::vector<std::string> changed = want;
      changed[f] = "changed";
      r = rowOf(changed);
      EXPECT_EQ(fieldsOf(copy), want) << "field " << f;
      EXPECT_FALSE(copy == r) << "field " << f;
    }
  // Equal texts make equal rows, however they were made; the same bytes cut
  // at other places do not.
  ReportRecord built("p");
  built = rowOf({std::string(built.path()), "", "t", "", "", "d"});
  EXPECT_EQ(built, ReportRecord("p", "", "t", "", "", "d"));
  EXPECT_FALSE(ReportRecord("ab", "", "", "", "", "") == ReportRecord("a", "b", "", "", "", ""));
  EXPECT_EQ(ReportRecord(), ReportRecord("", "", "", "", "", ""));
}

struct LineCase {
  const char* line;  // UTF-8
  int number;
  // Expected fields (UTF-8); "=" means left as it was.
  const char* student;
  const char* test;
  const char* score;
  const char* grade;
  const char* dateTime;
};

const LineCase kLines[] = {
    // the local copy as the Windows trainer names it
    {"c:\\velmaro\\4 Оценка Иванов Иван 7аДата 05_03_2024 9_05_07.txt", 20, " Иванов Иван 7а", "=", "=", "=",
     " 05_03_2024 9_05_0"},
    // ... and as the Linux trainer names it
    {"/home/anna/velmaro/5 Оценка Сидорова Анна 7бДата 06_03_2024 18_00_00.txt", 9, " Сидорова Анна 7б", "=",
     "=", "=", " 06_03_2024 18_00_"},
    // a two-digit day and hour make no difference: 18 characters
    {"c:\\velmaro\\5 Оценка Ли Ян 11Дата 12_10_2023 7_01_02.txt", 9, " Ли Ян 11", "=", "=", "=",
     " 12_10_2023 7_01_0"},
    // no "Дата": no student, characters 4 to 21
    {"c:\\velmaro\\3 Оценка Козлов Олег 8в.txt", 9, "", "=", "=", "=", "velmaro\\3 Оценка К"},
    // no "Оценка": the student is cut from position 6 on
    {"c:\\velmaro\\Иванов Дата 1", 9, "lmaro\\Иванов ", "=", "=", "=", " 1"},
    // the line ends right after "Дата"
    {"c:\\velmaro\\x Оценка yДата", 9, " y", "=", "=", "=", ""},
    // another drive or capitals are not the local copy
    {"C:\\Velmaro\\4 Оценка Иванов Иван 7аДата 05_03_2024 9_05_07.txt", 9, "=", "=", "=", "=", "="},
    {"d:\\velmaro2\\4 Оценка ИвановДата 1", 9, "=", "=", "=", "=", "="},
    {"Тест завершен Количество правильных ответов 12", 9, "=", "=", " 12", "=", "="},
    {"Тест завершен Количество правильных ответов", 9, "=", "=", "", "=", "="},
    {"Тест не  пройден, Ваша оценка 2", 9, "=", "=", "=", " 2", "="},
    {"Тест пройден Ваша оценка 5", 9, "=", "=", "=", " 5", "="},
    // "Ваша оценка" without "Тест" is no grade line
    {"Ваша оценка 5", 9, "=", "=", "=", "=", "="},
    // line 2 is the test; the chooser's line replaces it with the title
    {"Вопрос: 1   Правильно", 2, "=", "Вопрос: 1   Правильно", "=", "=", "="},
    {"Выбран самостоятельно тест:Интернет", 2, "=", "Интернет", "=", "=", "="},
    {"Выбран самостоятельно тест: Сети ", 7, "=", " Сети ", "=", "=", "="},
    {"Интернет", 4, "=", "=", "=", "=", "="},
};

// A report whose line `number` is `line`. The lines before it set nothing:
// they are empty, but for line 2, which names the test the row already has.
std::string reportWithLineAt(const std::string& line, int number, const std::string& test) {
  std::string bytes;
  for (int n = 1; n < number; ++n)
    bytes += (n == 2 ? toCp1251("Выбран самостоятельно тест:") + test : "") + "\r\n";
  return bytes + line + "\r\n";
}

TEST(ReportLines, EachRuleCutsItsField) {
  for (const LineCase& c : kLines) {
    const std::string keep = toCp1251("прежнее");
    ReportRecord r{"/x", keep, keep, keep, keep, keep};
    parseReport(reportWithLineAt(toCp1251(c.line), c.number, keep), r);
    auto expect = [&](const char* want, std::string_view got, const char* field) {
      std::string w = std::string(want) == "=" ? "прежнее" : want;
      EXPECT_EQ(toUtf8(got), w) << field << " of line " << c.number << ": " << c.line;
    };
    expect(c.student, r.student(), "student");
    expect(c.test, r.test(), "test");
    expect(c.score, r.score(), "score");
    expect(c.grade, r.grade(), "grade");
    expect(c.dateTime, r.dateTime(), "dateTime");
  }
}

struct FileCase {
  const char* name;
  ReportRecord expected;  // UTF-8 texts
};

TEST(ReportFiles, ReportsOfBothTrainers) {
  const FileCase cases[] = {
      {"4 Оценка Иванов Иван 7аДата 05_03_2024 9_05_07.txt",
       {"", " Иванов Иван 7а", "Интернет", " 3", " 4", " 05_03_2024 9_05_0"}},
      // no last line end
      {"3 Оценка Иванов Иван 7аДата 04_03_2024 14_20_10.txt",
       {"", " Иванов Иван 7а", "Сети", " 3", " 3", " 04_03_2024 14_20_"}},
      // the configured test: no title line; a time-out
      {"2 Оценка Петров Петр 7аДата 05_03_2024 10_15_00.txt",
       {"", " Петров Петр 7а", "Вопрос: 2   Не правильно", " 1", " 2", " 05_03_2024 10_15_"}},
      {"5 Оценка Сидорова Анна 7бДата 06_03_2024 8_00_00.txt",
       {"", " Сидорова Анна 7б", "Интернет", " 4", " 5", " 06_03_2024 8_00_0"}},
      {".обрыв.txt", {"", "", "Вопрос: 1   Не правильно", "", "", ""}},
      {"ЗАМЕТКА.TXT", {"", "", "", "", "", ""}},
  };
  ReportFolder folder(testing::classFolder());
  for (const FileCase& c : cases) {
    ReportRecord r((testing::classFolder() / testing::u8path(c.name)).native());
    EXPECT_TRUE(parseReportFile(folder, r)) << c.name;
    const ReportRecord& e = c.expected;
    const ReportRecord want(r.path(), toCp1251(e.student()), toCp1251(e.test()), toCp1251(e.score()),
                            toCp1251(e.grade()), toCp1251(e.dateTime()));
    EXPECT_EQ(r, want) << c.name << ": " << toUtf8(r.student()) << "|" << toUtf8(r.test()) << "|" << r.score()
                       << "|" << r.grade() << "|" << r.dateTime();
  }
}

TEST(ReportFiles, LineEndsOfEitherKind) {
  const std::string lines[] = {"Тестируется ученик: Ким Юна, 5а, 01.09.2023 ,8:00:00",
                               "Выбран самостоятельно тест:Т",
                               "",
                               "Тест завершен Количество правильных ответов 0",
                               "Тест не  пройден, Ваша оценка 2",
                               "c:\\velmaro\\2 Оценка Ким Юна 5аДата 01_09_2023 8_00_09.txt"};
  for (const char* end : {"\r\n", "\n"}) {
    std::string bytes;
    for (const auto& l : lines) bytes += toCp1251(l) + end;
    ReportRecord r;
    parseReport(bytes, r);
    EXPECT_EQ(toUtf8(r.test()), "Т");
    EXPECT_EQ(r.score(), " 0");
    EXPECT_EQ(r.grade(), " 2");
    EXPECT_EQ(toUtf8(r.student()), " Ким Юна 5а");
    EXPECT_EQ(r.dateTime(), " 01_09_2023 8_00_0");
  }
}

TEST(ReportFiles, UnreadableReportIsAnErrorNamingTheFile) {
  testing::ScratchDir dir;
  ReportRecord r((dir / "нет.txt").native());
  const velmaro::Status parsed = parseReportFile(ReportFolder(dir.path()), r);
  ASSERT_FALSE(parsed) << "no error";
  EXPECT_NE(toUtf8(parsed.error()).find("нет.txt"), std::string::npos) << toUtf8(parsed.error());
}

}  // namespace
}  // namespace gradebook
