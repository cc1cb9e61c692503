#pragma once
// The listing of a report folder: every entry whose name ends in ".txt",
// in the order in which the file system returns them.
#include <filesystem>
#include <vector>

#include "gradebook/report.h"

namespace gradebook {

// One record per report file of `folder`, in listing order, with only the
// path set. A folder that does not exist or cannot be listed gives none.
//
// What is taken: regular files whose names end in ".txt" (any case, hidden
// ones included) and links to such files inside the folder. What is passed
// over: folders named "*.txt" (a report is one file; what lies inside such
// a folder is not a report of this folder) and links that lead out of the
// folder or to anything but a file, so a link in a shared folder never makes
// the journal read or delete a file elsewhere.
std::vector<ReportRecord> listReports(const std::filesystem::path& folder);

// A name the listing takes: it ends in ".txt", letters in any case.
bool isReportName(const std::filesystem::path& name);

}  // namespace gradebook
