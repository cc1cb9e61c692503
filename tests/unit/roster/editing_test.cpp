/*
 * Checks group deletion and account editing against one small roster of five accounts. Deleting a
 * group changes two containers at once, the group rows and the student list, so the tests compare
 * both after a call. Account editing is a round trip: a group's accounts are moved out of the
 * student list into an editing state, changed there by row number, and joined with the untouched
 * accounts again for saving. Row numbers passed to the functions count from 1, while the vectors
 * behind them are indexed from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/cp1251.h"
#include "roster/accounts.h"
#include "roster/groups.h"

namespace roster {
namespace {

using namespace velmaro::literals;
using velmaro::StudentAccount;

// Two accounts match "7А" exactly, a third has a trailing blank after it, and the last names a
// group that the tests' rows do not list. A call builds a new vector, so a deletion in one case
// cannot leak into the next.
std::vector<StudentAccount> school() {
  return {{"Иванов"_w, "7А"_w, "11111111"},
          {"Петров"_w, "8Б"_w, "22222222"},
          {"Сидорова"_w, "7А "_w, "33333333"},
          {"Козлов"_w, "7А"_w, "44444444"},
          {"Беглый"_w, "Нет такой"_w, "55555555"}};
}

TEST(GroupDeletions, ActsOnRowsAsTheyStand) {
  struct Case {
    const char* what;
    int row;
    GroupDelete outcome;
    std::vector<std::string> groupsLeft;
    std::vector<std::string> studentsLeft;
  };
  // "7А" stands in rows 2 and 4, so deleting row 2 shows whether the row or the name decides what
  // goes.
  const std::vector<std::string> all = {"Общая Группа"_w, "7А"_w, "8Б"_w, "7А"_w};
  const std::vector<std::string> everyone = {"Иванов"_w, "Петров"_w, "Сидорова"_w, "Козлов"_w, "Беглый"_w};
  const Case cases[] = {
      {"the reserved group", 1, GroupDelete::Refused, all, everyone},
      {"no row clicked", 0, GroupDelete::Nothing, all, everyone},
      {"past the last row", 5, GroupDelete::Nothing, all, everyone},
      // Every account of the name goes, the other row of that name stays;
      // "7А " with its blank is another group.
      {"a repeated name",
       2,
       GroupDelete::Deleted,
       {"Общая Группа"_w, "8Б"_w, "7А"_w},
       {"Петров"_w, "Сидорова"_w, "Беглый"_w}},
      {"a plain group",
       3,
       GroupDelete::Deleted,
       {"Общая Группа"_w, "7А"_w, "7А"_w},
       {"Иванов"_w, "Сидорова"_w, "Козлов"_w, "Беглый"_w}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GroupRows rows(all);
    auto students = school();
    EXPECT_EQ(deleteGroup(rows, students, c.row), c.outcome);
    // remaining() leaves blanked rows out, whereas count() below still includes them.
    EXPECT_EQ(rows.remaining(), c.groupsLeft);
    std::vector<std::string> names;
    for (const auto& s : students) names.push_back(s.name);
    EXPECT_EQ(names, c.studentsLeft);
    EXPECT_EQ(rows.count(), 4);  // a deleted group's row stays, blank
  }
}

TEST(GroupDeletions, BlankRowStaysBlank) {
  GroupRows rows({"Общая Группа"_w, "7А"_w});
  auto students = school();
  ASSERT_EQ(deleteGroup(rows, students, 2), GroupDelete::Deleted);
  EXPECT_FALSE(rows.at(2));
  EXPECT_EQ(deleteGroup(rows, students, 2), GroupDelete::Nothing);
  // The blank row 2 is not reused: the new group is appended as row 3.
  EXPECT_EQ(rows.add("9В"_w), 3);
  EXPECT_EQ(rows.remaining(), (std::vector<std::string>{"Общая Группа"_w, "9В"_w}));
}

TEST(AccountEdits, TakesTheGroupsAccountsOutByExactName) {
  auto students = school();
  AccountEditing e = takeAccounts(students, "7А"_w);
  ASSERT_EQ(e.count(), 2);
  EXPECT_EQ(e.rows[0], (AccountRow{"1", "Иванов"_w, "7А"_w, "11111111"}));
  EXPECT_EQ(e.rows[1], (AccountRow{"2", "Козлов"_w, "7А"_w, "44444444"}));
  // With two accounts loaded, current is 2, the last filled row.
  EXPECT_EQ(e.current, 2);
  // The taken accounts have left the list, 5 - 2 = 3, and the others keep their order.
  ASSERT_EQ(students.size(), 3u);
  EXPECT_EQ(students[1].name, "Сидорова"_w);
}

// Rows written one after the other: a click on row r puts the next account
// into row r; afterwards accounts go after the last row again.
TEST(AccountEdits, ReplaceDeletedRowAppendAndSave) {
  auto students = school();
  AccountEditing e = takeAccounts(students, "7А"_w);
  deleteAccount(e, 1);
  // Deleting empties the fields but keeps the row and its number, so the rows below do not move
  // up.
  EXPECT_EQ(e.rows[0], (AccountRow{"1", "", "", ""}));
  EXPECT_EQ(accountsToSave(e, {}).size(), 1u);  // the deleted row is skipped

  selectAccountRow(e, 1);
  // The return value is the row written. Row 1 is filled in place, so the count stays 2.
  EXPECT_EQ(addAccount(e, "Новый"_w, "66666666"), 1);
  EXPECT_EQ(e.count(), 2);
  // The selection served one account; this one goes to count + 1 = 3, not to row 2, which holds
  // Козлов.
  EXPECT_EQ(addAccount(e, "Второй"_w, "77777777"), 3);
  selectAccountRow(e, 4);  // the blank row after the last account
  EXPECT_EQ(addAccount(e, "Третий"_w, "88888888"), 4);
  deleteAccount(e, 9);  // no such row: nothing

  // Saving puts the edited rows first, in row order, then the accounts that were never taken out:
  // 4 + 3 = 7.
  auto saved = accountsToSave(e, students);
  std::vector<std::string> names;
  for (const auto& s : saved) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Новый"_w, "Козлов"_w, "Второй"_w, "Третий"_w, "Петров"_w,
                                             "Сидорова"_w, "Беглый"_w}));
  // addAccount is given no group, so the new account's group comes from the editing state.
  EXPECT_EQ(saved[0].group, "7А"_w);
  EXPECT_EQ(saved[0].password, "66666666");

  // Passwords must be gathered from both places, as the taken accounts are no longer in the list:
  // "88888888" is found only among the edited rows and "55555555" only among the students.
  auto inUse = passwordsInUse(students, e);
  EXPECT_EQ(inUse.size(), 7u);
  EXPECT_NE(std::find(inUse.begin(), inUse.end(), "88888888"), inUse.end());
  EXPECT_NE(std::find(inUse.begin(), inUse.end(), "55555555"), inUse.end());
}

}  // namespace
}  // namespace roster
