/*
 * Keeps the accounts of one group in numbered rows while they are edited. takeAccounts() must come
 * first, since it moves them out of the roster; selecting, adding and deleting then change only
 * the editing state, and accountsToSave() joins both parts again.
 */
#include "roster/accounts.h"

#include <algorithm>

namespace roster {

using velmaro::StudentAccount;

AccountEditing takeAccounts(std::vector<StudentAccount>& students, const std::string& group) {
  AccountEditing e;
  e.group = group;
  for (const auto& a : students)
    if (a.group == group) e.rows.push_back({std::to_string(e.rows.size() + 1), a.name, a.group, a.password});
  // The rows are copied above before this erase; an account left in both places would be saved
  // twice.
  std::erase_if(students, [&](const StudentAccount& a) { return a.group == group; });
  e.current = e.count();
  return e;
}

// With 3 rows, a click on row 2 sets current to 1, so addAccount() replaces row 2; row 4 sets 3,
// so it appends.
void selectAccountRow(AccountEditing& e, int row) {
  // The grid offers rows 1 to n + 1 only.
  e.current = std::clamp(row, 1, e.count() + 1) - 1;
}

int addAccount(AccountEditing& e, const std::string& name, const std::string& password) {
  const int target = e.current + 1;
  AccountRow row{std::to_string(target), name, e.group, password};
  if (target <= e.count()) e.rows[target - 1] = std::move(row);
  else e.rows.push_back(std::move(row));
  e.current = e.count();
  return target;
}

// The row is emptied, not erased, so the rows below keep matching their numbers.
void deleteAccount(AccountEditing& e, int row) {
  if (row < 1 || row > e.count()) return;
  AccountRow& r = e.rows[row - 1];
  r.name.clear();
  r.group.clear();
  r.password.clear();
}

std::vector<StudentAccount> accountsToSave(const AccountEditing& e, const std::vector<StudentAccount>& rest) {
  std::vector<StudentAccount> out;
  for (const auto& r : e.rows)
    if (r.complete()) out.push_back({r.name, r.group, r.password});
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

std::vector<std::string> passwordsInUse(const std::vector<StudentAccount>& students,
                                        const AccountEditing& e) {
  std::vector<std::string> out;
  for (const auto& a : students) out.push_back(a.password);
  for (const auto& r : e.rows)
    if (!r.password.empty()) out.push_back(r.password);
  return out;
}

}  // namespace roster
