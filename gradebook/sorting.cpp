#include "gradebook/sorting.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <utility>

#include "common/compare.h"
#include "gradebook/attempttime.h"

namespace gradebook {

std::string_view sortKeyOf(const ReportRecord& record, SortKey key) {
  switch (key) {
    case SortKey::Student:
      return record.student();
    case SortKey::Grade:
      return record.grade();
    case SortKey::Test:
      return record.test();
    case SortKey::DateTime:
      return record.dateTime();
  }
  return record.student();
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

// The order is found on the positions alone, each comparison looking the
// key up in its record, with the position deciding between equal keys: the
// order is stable and the sort needs no room beyond 4 bytes an entry (a
// district's journal is sorted without growing by a tenth); the date sort
// adds the 8 bytes of each date read once. The records then move once
// each. A sort that changes nothing moves nothing.
void sortJournal(std::vector<ReportRecord>& journal, SortKey key) {
  if (journal.size() < 2) return;
  std::vector<std::uint32_t> from(journal.size());
  std::iota(from.begin(), from.end(), 0u);
  if (key == SortKey::DateTime) {
    // -1 for a cell without a readable date: before every date, and such
    // cells among themselves by their bytes.
    std::vector<std::int64_t> when(journal.size());
    for (std::size_t i = 0; i < journal.size(); ++i) {
      const auto t = readAttemptTime(journal[i].dateTime());
      when[i] = t ? t->orderKey() : -1;
    }
    std::sort(from.begin(), from.end(), [&](std::uint32_t a, std::uint32_t b) {
      if (when[a] != when[b]) return when[a] < when[b];
      if (when[a] < 0) {
        const int c = velmaro::compare1251(journal[a].dateTime(), journal[b].dateTime());
        if (c != 0) return c < 0;
      }
      return a < b;
    });
  } else {
    std::sort(from.begin(), from.end(), [&](std::uint32_t a, std::uint32_t b) {
      const int c = velmaro::compare1251(sortKeyOf(journal[a], key), sortKeyOf(journal[b], key));
      return c < 0 || (c == 0 && a < b);
    });
  }
  permute(journal, from);
}

}  // namespace gradebook
