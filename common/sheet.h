#pragma once
// Export of tables to a spreadsheet workbook (.xlsx): a sheet a table, the
// first named "Лист № 1"; on each the column captions in bold in row 1,
// table row r in sheet row r + 1 with the number r in column 1 and the
// row's values in the columns after it: texts as text, numbers as numbers,
// dates as date cells shown the Russian way. Opening the written file is
// the caller's business.
//
// An export never fails whole over one cell: a text longer than a cell can
// hold is cut to fit and ends in a mark that says so, and a failure in the
// middle of the table ends the writing but keeps the rows written before
// it, so the teacher sees them and the reason together.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "common/status.h"

namespace velmaro {

struct SheetColumn {
  // Width as a count of characters of the standard font, the unit of the
  // spreadsheet's own column width (5 for the "N/N" column).
  double width = 8.43;
  std::string caption;  // Windows-1251
  // How the column's number cells are shown ("0%", "0.00"); empty: as the
  // spreadsheet shows numbers.
  std::string numberFormat = {};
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

// A date and time as a cell holds it, shown as "dd.mm.yyyy h:mm"; the
// seconds count in the cell's value without being shown.
struct SheetDateTime {
  int year = 1900, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// One value of a table row: a text (Windows-1251; an empty text is an empty
// cell), a number or a date and time.
using SheetValue = std::variant<std::string, double, SheetDateTime>;

// One sheet of a workbook: `columns` describes every column, the number
// column first; each row holds the values of the columns after it (a row
// may be shorter, its missing cells stay empty).
struct SheetPage {
  std::string name;  // Windows-1251, at most 31 characters, none of [ ] : * ? / and backslash
  std::vector<SheetColumn> columns;
  std::vector<std::vector<SheetValue>> rows;
};

// The name of the first sheet of every export.
std::string firstSheetName();

// Writes the pages as the sheets of one workbook, in their order. The
// workbook is written to a temporary file beside `file` and moved into
// place, so a workbook that cannot be finished leaves no half file and
// replaces nothing. The first failure ends the writing.
Status writeBook(const std::filesystem::path& file, const std::vector<SheetPage>& pages,
                 SheetReaders readers = SheetReaders::Usual);

// One sheet of texts, named firstSheetName().
Status writeSheet(const std::filesystem::path& file, const std::vector<SheetColumn>& columns,
                  const std::vector<std::vector<std::string>>& rows,
                  SheetReaders readers = SheetReaders::Usual);
// The page of a table of texts, named firstSheetName().
SheetPage textPage(const std::vector<SheetColumn>& columns,
                   const std::vector<std::vector<std::string>>& rows);

// Fault injection for tests: called before table row `row` (from 0) of a
// page is written; a failure it returns is taken as the spreadsheet library's
// refusal of that row. Null (the default) injects nothing.
void setSheetRowFault(std::function<Status(std::size_t row)> fault);

}  // namespace velmaro
