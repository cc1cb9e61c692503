/*
 * Writes tables into a freshly named workbook and opens it for the user. exportWorkbook runs the
 * whole chain: writeWorkbook makes the folder, picks a free name and writes, then openWorkbook
 * asks the current shell to open the result. The overloads taking columns and rows wrap them in
 * one page and call the page versions. A filled-in path, not a good status, decides whether there
 * is a workbook to open.
 */
#include "platform/spreadsheet.h"

#include <cstdio>
#include <system_error>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "platform/folders.h"
#include "platform/shell.h"

namespace platform {

namespace fs = std::filesystem;
using namespace velmaro::literals;

velmaro::Status openWorkbook(const fs::path& workbook) {
  if (shell().openDocumentChecked(workbook)) return {};
  return velmaro::Status::failure(
      "Не найдена программа, которая открывает книги электронных таблиц. Установите такую программу, например LibreOffice Calc (пакет libreoffice-calc)."_w +
      "\n" + "Книга сохранена: "_w + velmaro::pathTo1251(workbook));
}

fs::path newWorkbookPath(const fs::path& folder, const std::string& titleUtf8, const velmaro::LocalTime& at) {
  char stamp[32];
  // Zero padding makes exports of one title sort by time, as in " 2024-03-05 09-07-02".
  std::snprintf(stamp, sizeof stamp, " %04d-%02d-%02d %02d-%02d-%02d", at.year, at.month, at.day, at.hour,
                at.minute, at.second);
  const std::string base = titleUtf8 + stamp;
  auto named = [&](const std::string& name) {
    // Goes through u8string so that the bytes are taken as UTF-8 whatever the locale.
    return folder / fs::path(std::u8string(name.begin(), name.end()));
  };
  fs::path path = named(base + ".xlsx");
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as a taken name. The
  // first repeat gets " (2)", the next " (3)".
  for (int n = 2; fs::exists(fs::symlink_status(path, ec)); ++n)
    path = named(base + " (" + std::to_string(n) + ").xlsx");
  return path;
}

velmaro::Result<fs::path> writeWorkbook(const fs::path& folder, const std::string& titleUtf8,
                                        const std::vector<velmaro::SheetPage>& pages,
                                        velmaro::SheetReaders readers) {
  velmaro::Result<fs::path> result;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    result.status = velmaro::Status::failure("Не удалось создать папку "_w + velmaro::pathTo1251(folder) +
                                             ": " + velmaro::toCp1251(ec.message()));
    return result;
  }
  const fs::path book = newWorkbookPath(folder, titleUtf8, velmaro::clock().now());
  result.status = velmaro::writeBook(book, pages, readers);
  // A partly written workbook that was kept gives both a failure and a path; with other failures
  // the path stays empty.
  if (result.ok() || result.status.is(velmaro::SheetFailure::PartKept)) result.value = book;
  return result;
}

velmaro::Result<fs::path> writeWorkbook(const fs::path& folder, const std::string& titleUtf8,
                                        const std::vector<velmaro::SheetColumn>& columns,
                                        const std::vector<std::vector<std::string>>& rows,
                                        velmaro::SheetReaders readers) {
  return writeWorkbook(folder, titleUtf8, {velmaro::textPage(columns, rows)}, readers);
}

velmaro::Status exportWorkbook(const std::string& titleUtf8, const std::vector<velmaro::SheetPage>& pages,
                               velmaro::SheetReaders readers) {
  auto book = writeWorkbook(dataFolder(), titleUtf8, pages, readers);
  if (book.value.empty()) return book.status;
  velmaro::Status opened = openWorkbook(book.value);
  // From here a workbook exists. If writing went well, the outcome of opening is the answer; if
  // only writing failed, its message is; if both failed, the two are joined by a line break.
  if (book.ok()) return opened;
  if (opened.ok()) return book.status;
  return velmaro::Status::failure(book.status.error() + "\n" + opened.error());
}

velmaro::Status exportWorkbook(const std::string& titleUtf8, const std::vector<velmaro::SheetColumn>& columns,
                               const std::vector<std::vector<std::string>>& rows,
                               velmaro::SheetReaders readers) {
  return exportWorkbook(titleUtf8, {velmaro::textPage(columns, rows)}, readers);
}

}  // namespace platform
