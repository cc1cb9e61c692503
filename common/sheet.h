#pragma once
// Export of a table to a spreadsheet workbook (.xlsx): one sheet named
// "Лист № 1", the column captions in bold in row 1, table row r in sheet
// row r + 1 with the number r in column 1 and the row's values as text in
// the columns after it. Opening the written file is the caller's business.
#include <filesystem>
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

// `columns` describes every column, the number column first; each row holds
// the values of the columns after it (Windows-1251; a row may be shorter,
// its missing cells stay empty). The workbook is written to a temporary file
// beside `file` and moved into place, so a failed export leaves no half file.
Status writeSheet(const std::filesystem::path& file, const std::vector<SheetColumn>& columns,
                  const std::vector<std::vector<std::string>>& rows);

}  // namespace velmaro
