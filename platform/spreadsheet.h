#pragma once
// Spreadsheet exports: a table written into a new workbook of the data
// folder, then handed to the user's spreadsheet program.
#include <filesystem>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/sheet.h"
#include "common/status.h"

namespace platform {

// Opens the workbook with its associated program; when nothing can open
// it, fails with a message that names what is missing (a spreadsheet
// program such as LibreOffice Calc) and where the workbook was saved, so
// the teacher can find it.
velmaro::Status openWorkbook(const std::filesystem::path& workbook);

// A new file name in `folder` for an export titled `titleUtf8` made at `at`:
// "<title> YYYY-MM-DD HH-MM-SS.xlsx", with " (2)", " (3)" ... added when a
// file of that name is already there, so no earlier export is replaced.
std::filesystem::path newWorkbookPath(const std::filesystem::path& folder, const std::string& titleUtf8,
                                      const velmaro::LocalTime& at);

// Writes the table into a new workbook of `folder` (made when missing),
// named by `newWorkbookPath` at the clock's time. The value is the
// workbook's path whenever one was kept, also when a failure in the middle
// left it incomplete; the status is the failure, its reason Windows-1251
// text for an error box.
velmaro::Result<std::filesystem::path> writeWorkbook(
    const std::filesystem::path& folder, const std::string& titleUtf8,
    const std::vector<velmaro::SheetColumn>& columns, const std::vector<std::vector<std::string>>& rows,
    velmaro::SheetReaders readers = velmaro::SheetReaders::Usual);

// The same with the sheets of `pages`.
velmaro::Result<std::filesystem::path> writeWorkbook(
    const std::filesystem::path& folder, const std::string& titleUtf8,
    const std::vector<velmaro::SheetPage>& pages,
    velmaro::SheetReaders readers = velmaro::SheetReaders::Usual);

// `writeWorkbook` into the data folder, then `openWorkbook` of whatever was
// kept, so an export that failed in the middle still shows what it wrote;
// the failures of both, the writing's first.
velmaro::Status exportWorkbook(const std::string& titleUtf8, const std::vector<velmaro::SheetColumn>& columns,
                               const std::vector<std::vector<std::string>>& rows,
                               velmaro::SheetReaders readers = velmaro::SheetReaders::Usual);
velmaro::Status exportWorkbook(const std::string& titleUtf8, const std::vector<velmaro::SheetPage>& pages,
                               velmaro::SheetReaders readers = velmaro::SheetReaders::Usual);

}  // namespace platform
