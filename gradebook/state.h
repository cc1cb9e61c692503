#pragma once
// The program-wide state of the grade journal, shared by its windows.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gradebook/analysis.h"
#include "gradebook/collect.h"
#include "gradebook/report.h"
#include "gradebook/sorting.h"

namespace gradebook {

struct State {
  // The working folder at start-up; config.cfg is read there.
  std::filesystem::path programFolder;
  // Line 1 of config.cfg as read (a verifier or a clear password); no text
  // unlocks the administrator's commands while it is unset.
  std::string parol;
  bool parolSet = false;
  // Line 2 of config.cfg, or the folder last shown in the folder dialog.
  std::filesystem::path reportFolder;
  // The folder of the last collection, held open: the journal's reports are
  // read and deleted through it.
  ReportFolder reports;
  // The journal: grid row i shows journal[i - 1].
  std::vector<ReportRecord> journal;
  // Set while the journal shown was reopened from a journal file, not
  // collected: the error analysis saved with it. Such a journal deletes
  // nothing, and a row opens its report only while that report is in the
  // report folder.
  std::optional<std::vector<ErrorTally>> reopened;
  SortKey sortKey = SortKey::Student;
  // The result of the last error analysis, what the errors export writes.
  std::vector<ErrorTally> analysis;
};

}  // namespace gradebook
