#include "common/sheet.h"

#include <xlsxwriter.h>

#include <system_error>
#include <utility>

#include "common/cp1251.h"
#include "common/textfile.h"

namespace velmaro {

namespace fs = std::filesystem;

const std::string kSheetCutMark = "… (обрезано)"_w;

namespace {
std::function<Status(std::size_t)>& rowFault() {
  static std::function<Status(std::size_t)> fault;
  return fault;
}
}  // namespace

void setSheetRowFault(std::function<Status(std::size_t row)> fault) { rowFault() = std::move(fault); }

std::string fitSheetCell(const std::string& text) {
  // One Windows-1251 byte is one character of the cell.
  if (text.size() <= kSheetCellMax) return text;
  return text.substr(0, kSheetCellMax - kSheetCutMark.size()) + kSheetCutMark;
}

Status writeSheet(const fs::path& file, const std::vector<SheetColumn>& columns,
                  const std::vector<std::vector<std::string>>& rows, SheetReaders readers) {
  const std::string cannotExport = "Не удалось записать книгу"_w + " " + pathTo1251(file) + ": ";

  auto temp = createTemporaryBeside(file);
  if (!temp) return temp.status;
  auto discard = [&](const std::string& why) {
    std::error_code ignored;
    fs::remove(temp.value, ignored);
    return Status::failure(cannotExport + why);
  };
  if (readers == SheetReaders::OwnerOnly) {
    // Narrowed while the file is still empty; the library rewrites the
    // same file, which keeps its mode, and the rename keeps it too.
    std::error_code ec;
    fs::permissions(temp.value, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                    ec);
    if (ec) return discard(toCp1251(ec.message()));
  }

  lxw_workbook* book = workbook_new(temp.value.c_str());
  if (!book) return discard("out of memory");
  lxw_worksheet* sheet = workbook_add_worksheet(book, toUtf8("Лист № 1"_w).c_str());
  lxw_format* bold = workbook_add_format(book);
  if (!sheet || !bold) {
    workbook_close(book);
    return discard("out of memory");
  }
  format_set_bold(bold);

  // The first failure ends the writing; what was written before it stays.
  std::string failure;
  std::size_t rowsWritten = 0;
  auto writeText = [&](lxw_row_t row, lxw_col_t col, const std::string& text, lxw_format* format) {
    lxw_error e = worksheet_write_string(sheet, row, col, toUtf8(fitSheetCell(text)).c_str(), format);
    if (e != LXW_NO_ERROR) failure = lxw_strerror(e);
  };

  for (std::size_t c = 0; c < columns.size() && failure.empty(); ++c) {
    auto col = static_cast<lxw_col_t>(c);
    lxw_error e = worksheet_set_column(sheet, col, col, columns[c].width, nullptr);
    if (e != LXW_NO_ERROR) failure = lxw_strerror(e);
    else writeText(0, col, columns[c].caption, bold);
  }
  for (std::size_t r = 0; r < rows.size() && failure.empty(); ++r) {
    if (rowFault()) {
      Status injected = rowFault()(r);
      if (!injected) {
        failure = injected.error();
        break;
      }
    }
    auto row = static_cast<lxw_row_t>(r + 1);
    lxw_error e = worksheet_write_number(sheet, row, 0, static_cast<double>(r + 1), nullptr);
    if (e != LXW_NO_ERROR) failure = lxw_strerror(e);
    for (std::size_t v = 0; v < rows[r].size() && failure.empty(); ++v) {
      if (rows[r][v].empty()) continue;  // an empty text is an empty cell
      writeText(row, static_cast<lxw_col_t>(v + 1), rows[r][v], nullptr);
    }
    if (failure.empty()) ++rowsWritten;
  }

  lxw_error closed = workbook_close(book);  // writes the file and frees the book
  if (closed != LXW_NO_ERROR) {
    std::string why = lxw_strerror(closed);
    if (!failure.empty()) why = failure + "; " + why;
    return discard(why);
  }
  if (Status placed = replaceWith(temp.value, file); !placed) return placed;
  if (failure.empty()) return {};
  return Status::failure(SheetFailure::PartKept, cannotExport + failure + "\n" + "Записано строк: "_w +
                                                     std::to_string(rowsWritten) + " из "_w +
                                                     std::to_string(rows.size()) + ".");
}

}  // namespace velmaro
