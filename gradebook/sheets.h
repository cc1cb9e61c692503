#pragma once
// The journal and the errors as spreadsheet tables, and where an exported
// workbook is written before it is opened.
#include <filesystem>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/sheet.h"
#include "gradebook/analysis.h"
#include "gradebook/report.h"

namespace gradebook {

struct SheetTable {
  std::vector<velmaro::SheetColumn> columns;
  std::vector<std::vector<std::string>> rows;
};

// Student, test, score, grade and dateTime of each record, journal order.
SheetTable journalTable(const std::vector<ReportRecord>& journal);
// Text and count of each tally, result order.
SheetTable errorsTable(const std::vector<ErrorTally>& tallies);

// A new file name in `folder` for an export made at `at`:
// "<title> YYYY-MM-DD HH-MM-SS.xlsx", with " (2)", " (3)" ... added when a
// workbook of that name is already there, so no earlier export is replaced.
std::filesystem::path workbookPath(const std::filesystem::path& folder, const std::string& titleUtf8,
                                   const velmaro::LocalTime& at);

// Writes the table into a new workbook of the data folder (made when
// missing) and opens it with the user's spreadsheet program. Throws
// std::runtime_error (UTF-8 reason) when the workbook cannot be written.
void exportTable(const SheetTable& table, const std::string& titleUtf8);

}  // namespace gradebook
