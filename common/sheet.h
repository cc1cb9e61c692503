#pragma once
// Export of a table to a spreadsheet workbook (.xlsx): one sheet named
// "Лист № 1", the column captions in bold in row 1, table row r in sheet
// row r + 1 with the number r in column 1 and the row's values as text in
// the columns after it. Opening the written file is the caller's business.
//
// An export never fails whole over one cell: a text longer than a cell can
// hold is cut to fit and ends in a mark that says so, and a failure in the
// middle of the table ends the writing but keeps the rows written before
// it, so the teacher sees them and the reason together.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/status.h"

namespace velmaro {

struct SheetColumn {
  // Width as a count of characters of the standard font, the unit of the
  // spreadsheet's own column width (5 for the "N/N" column).
  double width = 8.43;
  std::string caption;  // Windows-1251
};

// The most characters a spreadsheet cell holds.
inline constexpr std::size_t kSheetCellMax = 32767;
// What ends a text cut to fit a cell (Windows-1251).
extern const std::string kSheetCutMark;
// `text` (Windows-1251) as a cell holds it: unchanged when it fits, else its
// start followed by kSheetCutMark, kSheetCellMax characters in all.
std::string fitSheetCell(const std::string& text);

// Who may read the written workbook: as the user's file-creation mask
// allows, or its owner alone (a workbook of passwords).
enum class SheetReaders { Usual, OwnerOnly };

// The kind of a failed export that callers tell apart: the workbook is in
// place at the target all the same, whole up to the failure. After a
// failure of no kind nothing was kept.
enum class SheetFailure { PartKept };

// `columns` describes every column, the number column first; each row holds
// the values of the columns after it (Windows-1251; a row may be shorter,
// its missing cells stay empty). The workbook is written to a temporary file
// beside `file` and moved into place, so a workbook that cannot be finished
// leaves no half file and replaces nothing. The first failure ends the
// writing.
Status writeSheet(const std::filesystem::path& file, const std::vector<SheetColumn>& columns,
                  const std::vector<std::vector<std::string>>& rows,
                  SheetReaders readers = SheetReaders::Usual);

// Fault injection for tests: called before table row `row` (from 0) is
// written; a failure it returns is taken as the spreadsheet library's
// refusal of that row. Null (the default) injects nothing.
void setSheetRowFault(std::function<Status(std::size_t row)> fault);

}  // namespace velmaro
