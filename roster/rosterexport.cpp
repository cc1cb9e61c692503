/*
 * Turns the accounts into sheet columns and rows and passes them to platform::exportWorkbook(),
 * whose status goes back to the caller unchanged.
 */
#include "roster/rosterexport.h"

#include "common/cp1251.h"
#include "platform/spreadsheet.h"

namespace roster {

using namespace velmaro::literals;

const std::vector<velmaro::SheetColumn>& rosterColumns() {
  // Built once, at the first call; callers share this one list by reference.
  static const std::vector<velmaro::SheetColumn> columns = {
      {5, "N/N"},
      {30, "Фамилия Имя"_w},
      {15, "Группа"_w},
      {8, "Пароль"_w},
  };
  return columns;
}

std::vector<std::vector<std::string>> rosterRows(const std::vector<velmaro::StudentAccount>& students) {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(students.size());
  // A row has name, group and password only; no cell is given for the "N/N" column.
  for (const auto& a : students) rows.push_back({a.name, a.group, a.password});
  return rows;
}

velmaro::Status exportAccounts(const std::vector<velmaro::StudentAccount>& students) {
  return platform::exportWorkbook(kRosterWorkbookTitle, rosterColumns(), rosterRows(students),
                                  velmaro::SheetReaders::OwnerOnly);
}

}  // namespace roster
