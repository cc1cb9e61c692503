#pragma once
// The journal and the errors as spreadsheet tables, and their export.
#include <string>
#include <string_view>
#include <vector>

#include "common/sheet.h"
#include "gradebook/analysis.h"
#include "gradebook/report.h"
#include "gradebook/statistics.h"

namespace gradebook {

struct SheetTable {
  std::vector<velmaro::SheetColumn> columns;
  std::vector<std::vector<velmaro::SheetValue>> rows;
};

// Student, test, score, grade and dateTime of each record, journal order.
// A score or grade that is a whole number (blanks around it dropped) is a
// number cell, a date and time the cell can be read as is a date cell; any
// other text stays as it is.
SheetTable journalTable(const std::vector<ReportRecord>& journal);
// Text and count of each tally, result order.
SheetTable errorsTable(const std::vector<ErrorTally>& tallies);

// A journal cell as a spreadsheet value: the number it holds (blanks around
// it dropped) or, when it holds none, its text.
velmaro::SheetValue numberCell(std::string_view text);

// The item statistics as three sheets, numbers as numbers (shares as
// fractions shown in percent): "Тесты" (a row a test), "Вопросы" (a row a
// question of a test) and "Классы" (a row a class in a test).
std::vector<velmaro::SheetPage> statisticsPages(const std::vector<TestStats>& tests);

// The journal's workbook: the journal on its first sheet and, for a journal
// collected from the report folder, the item statistics of its reports on
// the sheets after it. When a report cannot be read again the workbook
// keeps the journal alone and the failure says why the statistics are
// missing.
velmaro::Status exportJournal(const std::vector<ReportRecord>& journal, const ReportFolder* reports);

// Writes the table into a new workbook of the data folder (made when
// missing) and opens it with the user's spreadsheet program. Fails with the
// reason when it cannot be written or opened.
velmaro::Status exportTable(const SheetTable& table, const std::string& titleUtf8);

}  // namespace gradebook
