#include "gradebook/sheets.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

#include "common/cp1251.h"
#include "gradebook/collect.h"
#include "gradebook/sorting.h"
#include "platform/shell.h"
#include "support.h"
#include "tests/unit/case_names.h"
#include "tests/unit/common/sheet_readback.h"

namespace gradebook {
namespace {
namespace fs = std::filesystem;
using velmaro::toCp1251;
using velmaro::testing::isBold;
using velmaro::testing::readBack;

// HOME points at a scratch folder and the shell records instead of opening.
class JournalExports : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* home = std::getenv("HOME");
    oldHome_ = home ? home : "";
    setenv("HOME", dir_.path().c_str(), 1);
    platform::setShell(&shell_);
  }
  void TearDown() override {
    platform::setShell(nullptr);
    setenv("HOME", oldHome_.c_str(), 1);
  }
  // The one workbook written into the data folder.
  fs::path written() const {
    std::vector<fs::path> books;
    for (const auto& e : fs::directory_iterator(dir_ / "velmaro")) books.push_back(e.path());
    EXPECT_EQ(books.size(), 1u);
    return books.empty() ? fs::path() : books.front();
  }
  testing::ScratchDir dir_;
  platform::RecordingShell shell_;
  std::string oldHome_;
};

TEST_F(JournalExports, JournalInJournalOrder) {
  ReportFolder folder(testing::classFolder());
  auto journal = folder.list();
  for (auto& r : journal) ASSERT_TRUE(parseReportFile(folder, r));
  sortJournal(journal, SortKey::Test);
  sortJournal(journal, SortKey::Grade);
  sortJournal(journal, SortKey::Student);
  ASSERT_TRUE(exportTable(journalTable(journal), "Журнал оценок"));

  fs::path book = written();
  EXPECT_EQ(shell_.log(), std::vector<std::string>{"open " + book.string()});
  auto s = readBack(book);
  EXPECT_EQ(s.sheetName, "Лист № 1");
  const std::map<int, std::string> widths = {{1, "5.7109375"}, {2, "22.7109375"}, {3, "50.7109375"},
                                             {4, "5.7109375"}, {5, "5.7109375"},  {6, "20.7109375"}};
  EXPECT_EQ(s.widths, widths);
  const std::pair<const char*, const char*> header[] = {
      {"A1", "N/N"}, {"B1", "Фамилия Имя"}, {"C1", "Название  теста"},
      {"D1", "Бал"}, {"E1", "Оцен"},        {"F1", "Дата / Время"}};
  for (auto [ref, caption] : header) {
    EXPECT_EQ(s.cells[ref], caption);
    EXPECT_TRUE(isBold(s, ref)) << ref;
  }
  // rows 1 to 3 have no student; then the students in byte order
  EXPECT_EQ(s.cells["A2"], "1");
  EXPECT_EQ(s.cells["C3"], "Вопрос: 1   Не правильно");
  EXPECT_EQ(s.cells["F4"], "velmaro\\3 Оценка К");
  EXPECT_EQ(s.cells["A5"], "4");
  EXPECT_EQ(s.cells["B5"], " Иванов Иван 7а");
  EXPECT_EQ(s.cells["C5"], "Сети");
  // score and grade as numbers, the date and time as a date cell
  EXPECT_EQ(s.cells["D5"], "3");
  EXPECT_TRUE(s.numeric["D5"]);
  EXPECT_EQ(s.cells["E5"], "3");
  EXPECT_TRUE(s.numeric["E5"]);
  EXPECT_TRUE(s.numeric["F5"]);
  EXPECT_EQ(s.cells["F5"].substr(0, 11), "45355.59722");  // 4 March 2024, 14:20
  EXPECT_EQ(s.cells["E6"], "4");
  EXPECT_EQ(s.cells["B7"], " Петров Петр 7а");
  EXPECT_EQ(s.cells["B8"], " Сидорова Анна 7б");
  EXPECT_EQ(s.cells["F8"].substr(0, 11), "45357.33333");  // 6 March 2024, 8:00
  EXPECT_FALSE(s.numeric["F4"]);
  EXPECT_FALSE(isBold(s, "B8"));
  EXPECT_EQ(s.cells.count("A9"), 0u);
}

TEST_F(JournalExports, ErrorsInResultOrder) {
  std::vector<ErrorTally> result = {
      {toCp1251("Что такое браузер?"), 3}, {toCp1251("Сколько бит в байте?"), 2}, {"", 1}};
  ASSERT_TRUE(exportTable(errorsTable(result), "Журнал ошибок"));
  auto s = readBack(written());
  EXPECT_EQ(s.sheetName, "Лист № 1");
  EXPECT_EQ(s.widths, (std::map<int, std::string>{{1, "5.7109375"}, {2, "90.7109375"}, {3, "10.7109375"}}));
  EXPECT_EQ(s.cells["A1"], "N/N");
  EXPECT_EQ(s.cells["B1"], "Название вопроса");
  EXPECT_EQ(s.cells["C1"], "Кол Ошибок");
  for (const char* ref : {"A1", "B1", "C1"}) EXPECT_TRUE(isBold(s, ref)) << ref;
  EXPECT_EQ(s.cells["B2"], "Что такое браузер?");
  EXPECT_EQ(s.cells["C2"], "3");
  EXPECT_FALSE(s.numeric["C2"]);  // the count goes in as text
  EXPECT_EQ(s.cells["A3"], "2");
  EXPECT_EQ(s.cells["B3"], "Сколько бит в байте?");
  EXPECT_EQ(s.cells["C3"], "2");
  EXPECT_EQ(s.cells["A4"], "3");
  EXPECT_EQ(s.cells.count("B4"), 0u);
  EXPECT_EQ(s.cells["C4"], "1");
}

// A journal of `n` rows; row i (from 0) has the student "Ученик i".
std::vector<ReportRecord> journalOf(std::size_t n) {
  std::vector<ReportRecord> journal;
  for (std::size_t i = 0; i < n; ++i)
    journal.emplace_back("", toCp1251(" Ученик " + std::to_string(i)), toCp1251("Сети"),
                         " " + std::to_string(i), " 4", " 05_03_2024 9_05_07");
  return journal;
}

TEST_F(JournalExports, FailureInTheMiddleOpensWhatWasWrittenAndSaysWhy) {
  velmaro::testing::InjectedRowFault fault(3, "disk full");
  const std::string why = exportTable(journalTable(journalOf(5)), "Журнал оценок").error();
  fs::path book = written();
  EXPECT_EQ(velmaro::toUtf8(why),
            "Не удалось записать книгу " + book.string() + ": disk full\nЗаписано строк: 3 из 5.");
  EXPECT_EQ(shell_.log(), std::vector<std::string>{"open " + book.string()});
  auto s = readBack(book);
  EXPECT_EQ(s.cells["B4"], " Ученик 2");
  EXPECT_EQ(s.cells.count("A5"), 0u);
}

TEST_F(JournalExports, NoProgramToOpenItSaysWhereTheWorkbookIs) {
  shell_.openerWorks = false;
  const std::string why = exportTable(journalTable(journalOf(1)), "Журнал оценок").error();
  fs::path book = written();
  EXPECT_EQ(velmaro::toUtf8(why),
            "Не найдена программа, которая открывает книги электронных таблиц. Установите такую программу, "
            "например LibreOffice Calc (пакет libreoffice-calc).\nКнига сохранена: " +
                book.string());
  EXPECT_EQ(readBack(book).cells["B2"], " Ученик 0");
}

TEST_F(JournalExports, UnwritableDataFolderIsAnError) {
  testing::spit(dir_ / "velmaro", "a file where the folder should be");
  EXPECT_FALSE(exportTable(errorsTable({}), "Журнал ошибок"));
  EXPECT_TRUE(shell_.log().empty());
}

// The exports as a spreadsheet program reads them: Debian's python3-openpyxl
// (values, bold, widths, sheet name) and LibreOffice (values; slow, so only
// with VELMARO_SOFFICE_TEST=1). A reader that is not installed skips.
struct ReadCell {
  std::string bold, type, text;  // "?" where the reader cannot tell
};
struct ReadBook {
  std::string sheet;
  std::vector<std::string> sheets;
  std::map<std::string, std::string> widths;
  std::map<std::string, ReadCell> cells;
  std::map<std::string, std::string> formats;  // number formats other than General
};

ReadCell cellOf(const ReadBook& b, const std::string& ref) {
  auto i = b.cells.find(ref);
  return i == b.cells.end() ? ReadCell{} : i->second;
}

std::string unescapeField(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
  }
  return out;
}

// Runs the reader on the first sheet, or the one named `sheet`; false when
// it fails, with `skipped` set when it is not installed.
bool readWith(const std::string& reader, const fs::path& book, ReadBook& out, bool& skipped,
              const std::string& sheet = {}) {
  std::string command = "'" VELMARO_XLSX_READER "' " + reader + " '" + book.string() + "'";
  if (!sheet.empty()) command += " '" + sheet + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  std::string text;
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) text.append(buf, n);
  const int status = pclose(pipe);
  skipped = WIFEXITED(status) && WEXITSTATUS(status) == 77;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> f;
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      f.push_back(line.substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (f[0] == "sheet" && f.size() == 2) out.sheet = unescapeField(f[1]);
    if (f[0] == "width" && f.size() == 3) out.widths[f[1]] = f[2];
    if (f[0] == "cell" && f.size() == 5) out.cells[f[1]] = {f[2], f[3], unescapeField(f[4])};
    if (f[0] == "format" && f.size() == 3) out.formats[f[1]] = unescapeField(f[2]);
    if (f[0] == "sheets")
      for (std::size_t i = 1; i < f.size(); ++i) out.sheets.push_back(unescapeField(f[i]));
  }
  return true;
}

class WorkbooksReadBack : public JournalExports, public ::testing::WithParamInterface<std::string> {
 protected:
  // The one workbook of the data folder as the reader sees it; nothing
  // when the reader is not installed (or LibreOffice not asked for).
  std::optional<ReadBook> read() {
    const char* soffice = std::getenv("VELMARO_SOFFICE_TEST");
    if (GetParam() == "libreoffice" && !(soffice && std::string(soffice) == "1")) return std::nullopt;
    ReadBook book;
    bool skipped = false;
    if (readWith(GetParam(), written(), book, skipped) || !skipped) {
      EXPECT_FALSE(book.cells.empty()) << GetParam() << " could not read the workbook";
      return book;
    }
    return std::nullopt;
  }
  bool full() const { return GetParam() == "openpyxl"; }
};

TEST_P(WorkbooksReadBack, CellLongerThanACellHoldsIsCutWithAMark) {
  std::string title;
  while (title.size() < 40000) title += toCp1251("Вопрос о сетях №") + std::to_string(title.size()) + "; ";
  title.resize(40000);
  auto journal = journalOf(2);
  const ReportRecord& first = journal[0];
  journal[0] =
      ReportRecord(first.path(), first.student(), title, first.score(), first.grade(), first.dateTime());
  ASSERT_TRUE(exportTable(journalTable(journal), "Журнал оценок"));

  auto book = read();
  if (!book) GTEST_SKIP() << GetParam() << " is not installed or not asked for";
  const ReadBook& b = *book;
  // The journal's row holds a bounded start of it already, cut with the
  // export's mark (common/sheet's own cut is tested with the sheet writer).
  const std::string expected = velmaro::toUtf8(
      title.substr(0, kJournalCellMax - velmaro::kSheetCutMark.size()) + velmaro::kSheetCutMark);
  EXPECT_EQ(cellOf(b, "C2").text.size(), expected.size());
  EXPECT_EQ(cellOf(b, "C2").text, expected);
  EXPECT_EQ(cellOf(b, "C3").text, "Сети");
  EXPECT_EQ(cellOf(b, "B2").text, " Ученик 0");
  EXPECT_EQ(cellOf(b, "A3").text, "2");
  EXPECT_EQ(cellOf(b, "F3").text, full() ? "2024-03-05 09:05:07" : "05.03.2024 9:05");
  EXPECT_EQ(b.cells.size(), 6u + 2 * 6u);
  if (full()) {
    EXPECT_EQ(b.sheet, "Лист № 1");
    EXPECT_EQ(b.widths.at("C"), "50.7109375");
    EXPECT_EQ(cellOf(b, "C1").bold, "1");
    EXPECT_EQ(cellOf(b, "C2").bold, "0");
    EXPECT_EQ(cellOf(b, "A2").type, "n");
    EXPECT_EQ(cellOf(b, "D2").type, "n");
    EXPECT_EQ(cellOf(b, "F2").type, "d");
  }
}

TEST_P(WorkbooksReadBack, FailureInTheMiddleLeavesAReadableWorkbookOfTheRowsBeforeIt) {
  velmaro::testing::InjectedRowFault fault(2, "disk full");
  EXPECT_FALSE(exportTable(journalTable(journalOf(4)), "Журнал оценок").error().empty());

  auto book = read();
  if (!book) GTEST_SKIP() << GetParam() << " is not installed or not asked for";
  const ReadBook& b = *book;
  EXPECT_EQ(cellOf(b, "B1").text, "Фамилия Имя");
  EXPECT_EQ(cellOf(b, "B2").text, " Ученик 0");
  EXPECT_EQ(cellOf(b, "B3").text, " Ученик 1");
  EXPECT_EQ(cellOf(b, "D3").text, "1");
  EXPECT_EQ(b.cells.count("A4"), 0u);
  EXPECT_EQ(b.cells.size(), 6u + 2 * 6u);
  if (full()) {
    EXPECT_EQ(b.sheet, "Лист № 1");
    EXPECT_EQ(cellOf(b, "F1").bold, "1");
  }
}

// What a spreadsheet program reads from the journal's cells: a score or
// grade that is a number as a number, the date and time of the report's
// name as a date shown the Russian way (its seconds where the cell kept
// them), any other text as it is.
TEST_F(JournalExports, ScoresGradesAndDatesReadBackAsNumbersAndDates) {
  struct Case {
    const char *score, *grade, *dateTime;
    const char *scoreType, *scoreText, *gradeType, *gradeText, *dateType, *dateText;
  };
  const Case cases[] = {
      {" 7", " 4", " 05_03_2024 9_05_07", "n", "7", "n", "4", "d", "2024-03-05 09:05:07"},
      {" 12", " 5", " 15_12_2026 13_59_", "n", "12", "n", "5", "d", "2026-12-15 13:59:00"},
      {"0", " 2", " 31_12_2025 23_59_0", "n", "0", "n", "2", "d", "2025-12-31 23:59:00"},
      {" 7а", "x", "velmaro\\3 Оценка К", "s", " 7а", "s", "x", "s", "velmaro\\3 Оценка К"},
      {"", "", " 30_02_2024 9_05_0", "", "", "", "", "s", " 30_02_2024 9_05_0"},
  };
  std::vector<ReportRecord> journal;
  for (const Case& c : cases)
    journal.emplace_back("", toCp1251(" Ученик"), toCp1251("Сети"), toCp1251(c.score), toCp1251(c.grade),
                         toCp1251(c.dateTime));
  ASSERT_TRUE(exportTable(journalTable(journal), "Журнал оценок"));
  ReadBook b;
  bool skipped = false;
  if (!readWith("openpyxl", written(), b, skipped)) {
    if (skipped) GTEST_SKIP() << "python3-openpyxl is not installed";
    FAIL() << "openpyxl could not read the workbook";
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string row = std::to_string(i + 2);
    EXPECT_EQ(cellOf(b, "D" + row).type, c.scoreType) << row;
    EXPECT_EQ(cellOf(b, "D" + row).text, c.scoreText) << row;
    EXPECT_EQ(cellOf(b, "E" + row).type, c.gradeType) << row;
    EXPECT_EQ(cellOf(b, "E" + row).text, c.gradeText) << row;
    EXPECT_EQ(cellOf(b, "F" + row).type, c.dateType) << row;
    EXPECT_EQ(cellOf(b, "F" + row).text, c.dateText) << row;
    if (std::string(c.dateType) == "d") {
      EXPECT_EQ(b.formats["F" + row], "dd.mm.yyyy h:mm") << row;
    }
  }
}

// The journal's workbook carries the item statistics of its reports on three
// more sheets, numbers as numbers, shares shown in percent.
TEST_F(JournalExports, StatisticsSheetsReadBackAsNumbers) {
  ReportFolder folder(testing::classFolder().parent_path().parent_path() / "statistics" / "prog" / "reports");
  auto journal = folder.list();
  for (auto& r : journal) ASSERT_TRUE(parseReportFile(folder, r));
  ASSERT_TRUE(exportJournal(journal, &folder));
  const fs::path book = written();
  ReadBook first, tests, questions, classes;
  bool skipped = false;
  if (!readWith("openpyxl", book, first, skipped)) {
    if (skipped) GTEST_SKIP() << "python3-openpyxl is not installed";
    FAIL() << "openpyxl could not read the workbook";
  }
  EXPECT_EQ(first.sheets, (std::vector<std::string>{"Лист № 1", "Тесты", "Вопросы", "Классы"}));
  EXPECT_EQ(cellOf(first, "A8").text, "7");
  ASSERT_TRUE(readWith("openpyxl", book, tests, skipped, "Тесты"));
  ASSERT_TRUE(readWith("openpyxl", book, questions, skipped, "Вопросы"));
  ASSERT_TRUE(readWith("openpyxl", book, classes, skipped, "Классы"));

  struct Expected {
    const ReadBook& book;
    const char *ref, *type, *text, *format;
  };
  const Expected cells[] = {
      {tests, "B1", "s", "Тест", ""},
      {tests, "B2", "s", "Алгебра", ""},
      {tests, "C2", "n", "4", ""},
      {tests, "D2", "n", "1.5", "0.00"},
      {tests, "E2", "n", "250", ""},
      {tests, "J2", "n", "2", ""},
      {tests, "B4", "s", "Тест из настроек (без названия)", ""},
      {tests, "E4", "n", "12.5", ""},
      {questions, "C2", "n", "1", ""},
      {questions, "E2", "n", "0.75", "0%"},
      {questions, "H2", "n", "-0.5", "0.00"},
      {questions, "I2", "s", "сильные ошибаются чаще слабых", ""},
      {questions, "J2", "s", "Сколько сторон у квадрата?", ""},
      {questions, "E4", "n", "0.3333", "0%"},
      {questions, "F5", "", "", ""},  // one attempt: no groups
      {classes, "C3", "s", "7б", ""},
      {classes, "E3", "n", "1.5", "0.00"},
  };
  for (const Expected& e : cells) {
    EXPECT_EQ(cellOf(e.book, e.ref).type, e.type) << e.ref;
    EXPECT_EQ(cellOf(e.book, e.ref).text, e.text) << e.ref;
    const auto format = e.book.formats.find(e.ref);
    EXPECT_EQ(format == e.book.formats.end() ? "" : format->second, e.format) << e.ref;
  }
  EXPECT_EQ(cellOf(tests, "C1").bold, "1");
  EXPECT_EQ(questions.cells.count("A8"), 0u);  // six questions in all
}

INSTANTIATE_TEST_SUITE_P(Readers, WorkbooksReadBack, ::testing::Values("openpyxl", "libreoffice"),
                         velmaro::testing::CaseNames<>{});

}  // namespace
}  // namespace gradebook
