#pragma once
// Account editing of one group: the group's accounts leave the roster and
// become rows of the account grid, where they are replaced, appended and
// deleted; a save puts the complete rows back in front of the others.
#include <string>
#include <vector>

#include "common/roster.h"

namespace roster {

// One row of the account grid: its four cells.
struct AccountRow {
  std::string number, name, group, password;
  // A deleted row keeps only its number; a save skips every row that lacks
  // a cell.
  bool complete() const { return !number.empty() && !name.empty() && !group.empty() && !password.empty(); }
  bool operator==(const AccountRow&) const = default;
};

struct AccountEditing {
  std::string group;             // the chosen group
  std::vector<AccountRow> rows;  // grid rows 1 to n
  int current = 0;               // the current account row: a new account goes after it

  int count() const { return static_cast<int>(rows.size()); }
};

// Moves the accounts of `group`, in roster order, out of `students` into
// rows 1 to n; the next new account goes after the last of them.
AccountEditing takeAccounts(std::vector<velmaro::StudentAccount>& students, const std::string& group);

// A click on grid row `row`: the next new account goes into that row.
void selectAccountRow(AccountEditing& e, int row);

// Writes a new account of the chosen group into the row after the current
// one: a row of 1 to n is replaced, row n + 1 is appended. Afterwards the
// next account goes after the last row again. Gives the row written.
int addAccount(AccountEditing& e, const std::string& name, const std::string& password);

// Clears the name, group and password of `row`; its number stays.
void deleteAccount(AccountEditing& e, int row);

// What the save writes as accounts: the complete rows in row order, then
// the accounts still in the roster.
std::vector<velmaro::StudentAccount> accountsToSave(const AccountEditing& e,
                                                    const std::vector<velmaro::StudentAccount>& rest);

// Every password in use: the roster's and the grid's.
std::vector<std::string> passwordsInUse(const std::vector<velmaro::StudentAccount>& students,
                                        const AccountEditing& e);

}  // namespace roster
