#pragma once
// Export of all accounts to a spreadsheet workbook, opened with the user's
// spreadsheet program: "N/N", "Фамилия Имя", "Группа", "Пароль".
#include <filesystem>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/roster.h"
#include "common/sheet.h"
#include "common/status.h"

namespace roster {

// The sheet's columns: widths 5, 30, 15, 8 and their captions.
const std::vector<velmaro::SheetColumn>& rosterColumns();

// Name, group and password of each account, in roster order.
std::vector<std::vector<std::string>> rosterRows(const std::vector<velmaro::StudentAccount>& students);

// A workbook name in `folder` that no file has yet, from the moment of the
// export: "uchzap-YYYYMMDD-HHMMSS.xlsx", with "-2", "-3" ... before the
// extension when that name is taken.
std::filesystem::path newWorkbookPath(const std::filesystem::path& folder, const velmaro::LocalTime& now);

// Writes the workbook of all accounts into `folder` (made when missing) and
// gives its path.
velmaro::Result<std::filesystem::path> writeRosterWorkbook(const std::filesystem::path& folder,
                                                          const std::vector<velmaro::StudentAccount>& students);

}  // namespace roster
