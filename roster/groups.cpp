/*
 * Keeps the group grid's rows as optional names: a deleted group becomes an empty optional, so the
 * row numbers of the others never shift. remaining() drops the blanks when the list is saved.
 */
#include "roster/groups.h"

#include <algorithm>

#include "common/cp1251.h"

namespace roster {

using namespace velmaro::literals;

const std::string& generalGroup() {
  static const std::string name = "Общая Группа"_w;
  return name;
}

GroupRows::GroupRows(const std::vector<std::string>& groups) : rows_(groups.begin(), groups.end()) {}

// Gives a reference into rows_, which add() may invalidate when the vector grows; for a row out of
// range it refers to one shared empty value.
const std::optional<std::string>& GroupRows::at(int row) const {
  static const std::optional<std::string> none;
  return row >= 1 && row <= count() ? rows_[row - 1] : none;
}

int GroupRows::add(const std::string& name) {
  rows_.emplace_back(name);
  return count();
}

void GroupRows::blank(int row) {
  if (row >= 1 && row <= count()) rows_[row - 1].reset();
}

std::vector<std::string> GroupRows::remaining() const {
  std::vector<std::string> out;
  for (const auto& r : rows_)
    if (r) out.push_back(*r);
  return out;
}

GroupDelete deleteGroup(GroupRows& rows, std::vector<velmaro::StudentAccount>& students, int row) {
  const auto& group = rows.at(row);
  if (!group) return GroupDelete::Nothing;
  if (*group == generalGroup()) return GroupDelete::Refused;
  // Copied first: group refers into the row that blank() resets, and the erase still needs the
  // name.
  const std::string name = *group;
  rows.blank(row);
  std::erase_if(students, [&](const velmaro::StudentAccount& a) { return a.group == name; });
  return GroupDelete::Deleted;
}

}  // namespace roster
