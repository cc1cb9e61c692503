#pragma once
// Group editing: the rows of the group grid and what adding and deleting a
// group does to them and to the accounts.
#include <optional>
#include <string>
#include <vector>

#include "common/roster.h"

namespace roster {

// "Общая Группа", the reserved group of the installer; it can be neither
// deleted nor have its accounts edited here. (Was `obshgruppa`.)
const std::string& generalGroup();

// Row i of the group grid (from 1) holds groups_[i-1]: the groups as loaded,
// then the groups added in this run. A deleted group leaves its row blank.
class GroupRows {
 public:
  GroupRows() = default;
  explicit GroupRows(const std::vector<std::string>& groups);

  // Number of rows, blank ones included.
  int count() const { return static_cast<int>(rows_.size()); }
  // The group of `row`, or none for a blank row or a row past the end.
  const std::optional<std::string>& at(int row) const;
  // Appends a group; gives its row.
  int add(const std::string& name);
  // Blanks the row; the caller drops the group's accounts.
  void blank(int row);
  // The groups still there, in row order: what a save writes.
  std::vector<std::string> remaining() const;

 private:
  std::vector<std::optional<std::string>> rows_;
};

enum class GroupDelete { Deleted, Refused, Nothing };

// Deletes the group of `row` and every account of that group. The reserved
// group is refused; a blank row or none does nothing.
GroupDelete deleteGroup(GroupRows& rows, std::vector<velmaro::StudentAccount>& students, int row);

}  // namespace roster
