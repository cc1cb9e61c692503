/*
 * Builds an .xlsx workbook with libxlsxwriter in a temporary file beside the target, then moves it
 * into place. writeSheet turns a table of texts into one page and passes it to writeBook, which
 * does the writing. There the first error stored in `failure` stops the loops, yet the book is
 * still closed and placed, and the caller gets a PartKept failure. An error before the pages are
 * begun, or in closing the book, discards the temporary file instead.
 */
#include "common/sheet.h"

#include <xlsxwriter.h>

#include <map>
#include <system_error>
#include <utility>

#include "common/cp1251.h"
#include "common/textfile.h"

namespace velmaro {

namespace fs = std::filesystem;

const std::string kSheetCutMark = "… (обрезано)"_w;

namespace {
// Held inside a function so that it exists at its first use, whichever source file asks first. It
// is shared by all exports and has no lock.
std::function<Status(std::size_t)>& rowFault() {
  static std::function<Status(std::size_t)> fault;
  return fault;
}
}  // namespace

void setSheetRowFault(std::function<Status(std::size_t row)> fault) { rowFault() = std::move(fault); }

std::string fitSheetCell(const std::string& text) {
  // One Windows-1251 byte is one character of the cell.
  if (text.size() <= kSheetCellMax) return text;
  // The mark is 12 bytes, so 32755 bytes of the text are kept and the cell comes to exactly 32767.
  return text.substr(0, kSheetCellMax - kSheetCutMark.size()) + kSheetCutMark;
}

std::string firstSheetName() { return "Лист № 1"_w; }

SheetPage textPage(const std::vector<SheetColumn>& columns,
                   const std::vector<std::vector<std::string>>& rows) {
  SheetPage page{firstSheetName(), columns, {}};
  page.rows.reserve(rows.size());
  // Each string becomes a SheetValue of the text kind, so "12" is written as text and not as a
  // number.
  for (const auto& row : rows) page.rows.emplace_back(row.begin(), row.end());
  return page;
}

Status writeSheet(const fs::path& file, const std::vector<SheetColumn>& columns,
                  const std::vector<std::vector<std::string>>& rows, SheetReaders readers) {
  return writeBook(file, {textPage(columns, rows)}, readers);
}

Status writeBook(const fs::path& file, const std::vector<SheetPage>& pages, SheetReaders readers) {
  const std::string cannotExport = "Не удалось записать книгу"_w + " " + pathTo1251(file) + ": ";

  auto temp = createTemporaryBeside(file);
  if (!temp) return temp.status;
  // For failures before the file is placed: the target is untouched, and the Status has no kind,
  // which tells callers that nothing was kept.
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
  lxw_format* bold = workbook_add_format(book);
  lxw_format* date = workbook_add_format(book);
  if (!bold || !date) {
    // Closing is also what frees the book; its result does not matter, as the file is removed
    // next.
    workbook_close(book);
    return discard("out of memory");
  }
  format_set_bold(bold);
  format_set_num_format(date, "dd.mm.yyyy h:mm");

  // The first failure ends the writing; what was written before it stays.
  std::string failure;
  std::size_t rowsWritten = 0, rowsInAll = 0;
  for (const SheetPage& page : pages) rowsInAll += page.rows.size();
  lxw_worksheet* sheet = nullptr;
  // Keeps the first error, the one that explains where the writing stopped.
  auto check = [&](lxw_error e) {
    if (e != LXW_NO_ERROR && failure.empty()) failure = lxw_strerror(e);
  };
  // One format a column's number format, made when first needed.
  std::map<std::string, lxw_format*> numberFormats;
  auto numberFormat = [&](const std::string& code) -> lxw_format* {
    if (code.empty()) return nullptr;
    // A reference to the map's own entry, null when new, so the format made below is remembered
    // for later cells. If none can be made, the cell is written without a number format.
    lxw_format*& f = numberFormats[code];
    if (!f && (f = workbook_add_format(book))) format_set_num_format(f, code.c_str());
    return f;
  };
  // Writes to whatever `sheet` points to at the time, so the page loop must set it first. A date
  // takes the shared `date` format and ignores the one passed in.
  auto writeValue = [&](lxw_row_t row, lxw_col_t col, const SheetValue& value, lxw_format* format) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      if (text->empty()) return;  // an empty text is an empty cell
      check(worksheet_write_string(sheet, row, col, toUtf8(fitSheetCell(*text)).c_str(), format));
    } else if (const auto* number = std::get_if<double>(&value)) {
      check(worksheet_write_number(sheet, row, col, *number, format));
    } else {
      const SheetDateTime& t = std::get<SheetDateTime>(value);
      lxw_datetime when{t.year, t.month, t.day, t.hour, t.minute, static_cast<double>(t.second)};
      check(worksheet_write_datetime(sheet, row, col, &when, date));
    }
  };

  for (const SheetPage& page : pages) {
    if (!failure.empty()) break;
    sheet = workbook_add_worksheet(book, toUtf8(page.name).c_str());
    if (!sheet) {
      failure = "the sheet " + toUtf8(page.name) + " cannot be made";
      break;
    }
    for (std::size_t c = 0; c < page.columns.size() && failure.empty(); ++c) {
      auto col = static_cast<lxw_col_t>(c);
      check(worksheet_set_column(sheet, col, col, page.columns[c].width, nullptr));
      if (failure.empty()) writeValue(0, col, page.columns[c].caption, bold);
    }
    for (std::size_t r = 0; r < page.rows.size() && failure.empty(); ++r) {
      // The row number given to the hook starts again from 0 on every page.
      if (rowFault()) {
        Status injected = rowFault()(r);
        if (!injected) {
          failure = injected.error();
          break;
        }
      }
      // Library rows count from 0 and row 0 holds the captions, so the first table row goes to row
      // 1 with the number 1 in column 0.
      auto row = static_cast<lxw_row_t>(r + 1);
      check(worksheet_write_number(sheet, row, 0, static_cast<double>(r + 1), nullptr));
      for (std::size_t v = 0; v < page.rows[r].size() && failure.empty(); ++v) {
        // Value v stands in column v + 1, after the number column. A value beyond the described
        // columns gets an empty code and thus no format.
        const std::string& code =
            v + 1 < page.columns.size() ? page.columns[v + 1].numberFormat : std::string();
        writeValue(row, static_cast<lxw_col_t>(v + 1), page.rows[r][v], numberFormat(code));
      }
      // Counts whole rows: cells written before an error in the same row stay in the sheet, but
      // that row is left out of the total.
      if (failure.empty()) ++rowsWritten;
    }
  }

  // Must run after a failure too, since the rows written so far reach the disk here.
  lxw_error closed = workbook_close(book);  // writes the file and frees the book
  if (closed != LXW_NO_ERROR) {
    std::string why = lxw_strerror(closed);
    if (!failure.empty()) why = failure + "; " + why;
    return discard(why);
  }
  // No discard on this path, because replaceWith removes the temporary file itself when it fails.
  if (Status placed = replaceWith(temp.value, file); !placed) return placed;
  if (failure.empty()) return {};
  // Reached with the workbook already in place, so PartKept is true. Both totals run over all
  // pages.
  return Status::failure(SheetFailure::PartKept, cannotExport + failure + "\n" + "Записано строк: "_w +
                                                     std::to_string(rowsWritten) + " из "_w +
                                                     std::to_string(rowsInAll) + ".");
}

}  // namespace velmaro
