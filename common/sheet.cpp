#include "common/sheet.h"

#include <xlsxwriter.h>

#include <system_error>

#include "common/cp1251.h"
#include "common/textfile.h"

namespace velmaro {

Status writeSheet(const std::filesystem::path& file, const std::vector<SheetColumn>& columns,
                  const std::vector<std::vector<std::string>>& rows) {
  const std::string cannotExport = "Не удалось записать книгу"_w + " " + pathTo1251(file) + ": ";

  auto temp = createTemporaryBeside(file);
  if (!temp) return temp.status;
  auto discard = [&](const std::string& why) {
    std::error_code ignored;
    std::filesystem::remove(temp.value, ignored);
    return Status::failure(cannotExport + why);
  };

  lxw_workbook* book = workbook_new(temp.value.c_str());
  if (!book) return discard("out of memory");
  lxw_error err = LXW_NO_ERROR;
  auto keep = [&](lxw_error e) {
    if (err == LXW_NO_ERROR) err = e;
  };

  lxw_worksheet* sheet = workbook_add_worksheet(book, toUtf8("Лист № 1"_w).c_str());
  lxw_format* bold = workbook_add_format(book);
  if (!sheet || !bold) {
    workbook_close(book);
    return discard("out of memory");
  }
  format_set_bold(bold);

  for (std::size_t c = 0; c < columns.size(); ++c) {
    auto col = static_cast<lxw_col_t>(c);
    keep(worksheet_set_column(sheet, col, col, columns[c].width, nullptr));
    keep(worksheet_write_string(sheet, 0, col, toUtf8(columns[c].caption).c_str(), bold));
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    auto row = static_cast<lxw_row_t>(r + 1);
    keep(worksheet_write_number(sheet, row, 0, static_cast<double>(r + 1), nullptr));
    for (std::size_t v = 0; v < rows[r].size(); ++v) {
      if (rows[r][v].empty()) continue;  // an empty text is an empty cell
      keep(worksheet_write_string(sheet, row, static_cast<lxw_col_t>(v + 1), toUtf8(rows[r][v]).c_str(),
                                  nullptr));
    }
  }

  lxw_error closed = workbook_close(book);  // writes the file and frees the book
  keep(closed);
  if (err != LXW_NO_ERROR) return discard(lxw_strerror(err));
  return replaceWith(temp.value, file);
}

}  // namespace velmaro
