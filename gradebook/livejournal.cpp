/*
 * Brings an open journal in step with its report folder in two halves, tied together by entry
 * names, that is, paths without the folder's prefix. followFolder compares a fresh listing with
 * the caller's set of known names, updates that set and returns the difference; applyChanges then
 * puts that difference into the rows. The set already counts the changes as made, so each result
 * must be applied, or rows and names drift apart.
 */
#include "gradebook/livejournal.h"

#include <algorithm>

#include "common/compare.h"

namespace gradebook {

namespace {

// Undoes the joining of prefix and name in readReportRow; the view points into the row's own text.
std::string_view nameOf(const ReportFolder& folder, const ReportRecord& row) {
  std::string_view path = row.path();
  if (path.starts_with(folder.prefix())) path.remove_prefix(folder.prefix().size());
  return path;
}

}  // namespace

std::unordered_set<std::string> entryNames(const ReportFolder& folder,
                                           const std::vector<ReportRecord>& journal) {
  std::unordered_set<std::string> names;
  names.reserve(journal.size());
  for (const ReportRecord& row : journal) names.emplace(nameOf(folder, row));
  return names;
}

FolderChanges followFolder(ReportFolder& folder, std::unordered_set<std::string>& known,
                           std::size_t maxReads) {
  FolderChanges changes;
  std::unordered_set<std::string> listed;
  listed.reserve(known.size() + 16);
  std::vector<std::string> fresh;
  // A failed listing returns before `known` is touched; a partial one would make present reports
  // look gone.
  if (!folder.listNames([&](std::string_view name) {
        const auto [at, isNew] = listed.emplace(name);
        if (isNew && !known.contains(*at)) fresh.push_back(*at);
      }))
    return changes;
  for (auto it = known.begin(); it != known.end();) {
    if (listed.contains(*it)) {
      ++it;
    } else {
      changes.gone.insert(*it);
      it = known.erase(it);
    }
  }
  RowReading room;
  for (const std::string& name : fresh) {
    // Only rows read count towards the limit: with maxReads 2 and three readable new names, the
    // third sets `more` and stays unknown for the next look.
    if (changes.added.size() == maxReads) {
      changes.more = true;
      break;
    }
    ReportRecord row;
    // One still being written, or taken away at once, is looked at again.
    if (!readReportRow(folder, name, room, row)) continue;
    changes.added.push_back(std::move(row));
    known.insert(name);
  }
  return changes;
}

void applyChanges(std::vector<ReportRecord>& journal, const ReportFolder& folder, FolderChanges changes,
                  std::optional<SortKey> key) {
  if (!changes.gone.empty())
    std::erase_if(journal, [&](const ReportRecord& row) {
      return changes.gone.contains(std::string(nameOf(folder, row)));
    });
  for (ReportRecord& row : changes.added) {
    auto at = journal.end();
    // The search needs a journal already sorted by this key: a new Б among А, Б, Б, В goes in at
    // index 3.
    if (key)
      at = std::upper_bound(journal.begin(), journal.end(), row,
                            [&](const ReportRecord& a, const ReportRecord& b) {
                              return velmaro::compare1251(sortKeyOf(a, *key), sortKeyOf(b, *key)) < 0;
                            });
    journal.insert(at, std::move(row));
  }
}

}  // namespace gradebook
