#pragma once
#include <vector>

#include "gradebook/report.h"

namespace gradebook {

// Deletes the report file of every record, in journal order. A file that
// cannot be deleted (already gone, in use, no rights) is passed over
// silently; something other than a file or a link at a record's path (a
// folder put there since the collection) is never removed.
void deleteReports(const std::vector<ReportRecord>& journal);

}  // namespace gradebook
