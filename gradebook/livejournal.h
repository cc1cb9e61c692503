#pragma once
// Following the report folder while the journal is open: the rows of
// reports saved since the journal was made, and the names of those gone,
// found by listing the folder again (no report already in the journal is
// read again).
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "gradebook/collect.h"
#include "gradebook/report.h"
#include "gradebook/sorting.h"

namespace gradebook {

struct FolderChanges {
  std::vector<ReportRecord> added;       // rows of new reports, in listing order
  std::unordered_set<std::string> gone;  // entry names no longer listed
  // More new reports were found than were read this time.
  bool more = false;
};

// Lists `folder` again against `known` (the entry names the journal shows,
// kept up to date here): reads at most `maxReads` new reports. A new report
// that cannot be read yet is left for a later look. A folder that cannot be
// listed changes nothing.
FolderChanges followFolder(ReportFolder& folder, std::unordered_set<std::string>& known,
                           std::size_t maxReads);

// The entry names of a journal collected from `folder`.
std::unordered_set<std::string> entryNames(const ReportFolder& folder,
                                           const std::vector<ReportRecord>& journal);

// The journal with the changes made: rows gone taken out, new rows put
// after the rows whose key is not greater (the order of the sort `key`,
// ties in arrival order), or at the end of an unsorted journal.
void applyChanges(std::vector<ReportRecord>& journal, const ReportFolder& folder, FolderChanges changes,
                  std::optional<SortKey> key);

}  // namespace gradebook
