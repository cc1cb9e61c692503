#pragma once
// Export of all accounts to a spreadsheet workbook, opened with the user's
// spreadsheet program: "N/N", "Фамилия Имя", "Группа", "Пароль".
#include <string>
#include <vector>

#include "common/roster.h"
#include "common/sheet.h"
#include "common/status.h"

namespace roster {

// The sheet's columns: widths 5, 30, 15, 8 and their captions.
const std::vector<velmaro::SheetColumn>& rosterColumns();

// Name, group and password of each account, in roster order.
std::vector<std::vector<std::string>> rosterRows(const std::vector<velmaro::StudentAccount>& students);

// The title of the export's workbook file.
inline constexpr const char* kRosterWorkbookTitle = "Учетные записи";

// Writes every account into a new workbook of the data folder and opens it.
// The workbook lists every password, so only its owner may read it.
velmaro::Status exportAccounts(const std::vector<velmaro::StudentAccount>& students);

}  // namespace roster
