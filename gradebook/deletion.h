#pragma once
#include <vector>

#include "gradebook/report.h"

namespace gradebook {

class ReportFolder;

// Deletes the report file of every record, in journal order, through the
// folder it was listed in (to the Trash where one can be used). A file that
// cannot be deleted (already gone, in use, no rights) is passed over
// silently; something other than a file or a link under a record's name (a
// folder put there since the collection) is never removed, and a folder put
// in the report folder's place is never touched.
void deleteReports(const ReportFolder& folder, const std::vector<ReportRecord>& journal);

}  // namespace gradebook
