#pragma once
// The journal and the errors as spreadsheet tables, and their export.
#include <string>
#include <vector>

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

// Writes the table into a new workbook of the data folder (made when
// missing) and opens it with the user's spreadsheet program. Fails with the
// reason when it cannot be written or opened.
velmaro::Status exportTable(const SheetTable& table, const std::string& titleUtf8);

}  // namespace gradebook
