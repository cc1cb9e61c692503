#include "gradebook/sorting.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "common/compare.h"

namespace gradebook {

const std::string& sortKeyOf(const ReportRecord& record, SortKey key) {
  switch (key) {
    case SortKey::Student:
      return record.student;
    case SortKey::Grade:
      return record.grade;
    case SortKey::Test:
      return record.test;
    case SortKey::DateTime:
      return record.dateTime;
  }
  return record.student;
}

namespace {

// Puts the records in the order `from` gives (position i receives the record
// that stood at from[i]), moving each record once, one cycle of the
// permutation at a time. `from` is used up.
void permute(std::vector<ReportRecord>& journal, std::vector<std::uint32_t>& from) {
  const std::uint32_t done = static_cast<std::uint32_t>(journal.size());
  for (std::uint32_t start = 0; start < done; ++start) {
    if (from[start] == done || from[start] == start) continue;
    ReportRecord first = std::move(journal[start]);
    std::uint32_t at = start;
    while (from[at] != start) {
      const std::uint32_t next = from[at];
      journal[at] = std::move(journal[next]);
      from[at] = done;
      at = next;
    }
    journal[at] = std::move(first);
    from[at] = done;
  }
}

}  // namespace

// The order is found on (key, position) pairs, so the sort moves 24 bytes an
// entry instead of whole records; the records then move once each. A sort
// that changes nothing moves nothing.
void sortJournal(std::vector<ReportRecord>& journal, SortKey key) {
  if (journal.size() < 2) return;
  std::vector<std::pair<std::string_view, std::uint32_t>> keys;
  keys.reserve(journal.size());
  for (std::size_t i = 0; i < journal.size(); ++i)
    keys.emplace_back(sortKeyOf(journal[i], key), static_cast<std::uint32_t>(i));
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return velmaro::less1251(a.first, b.first); });
  std::vector<std::uint32_t> from;
  from.reserve(keys.size());
  for (const auto& k : keys) from.push_back(k.second);
  keys = {};
  permute(journal, from);
}

}  // namespace gradebook
