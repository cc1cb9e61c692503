#pragma once
// The Monitor's deletion of the reports of the report folder, for instance
// before a new class starts.
#include <filesystem>
#include <string>
#include <vector>

namespace trainer {

// How many levels of sub-folders named like reports the deletion enters
// below the report folder. A school never nests them; a chain of thousands,
// made on purpose, would otherwise cost time and memory with the square of
// its length and a descriptor a level.
inline constexpr int kMaxReportFolderDepth = 8;

// Deletes every entry of `folder` whose name ends in ".txt" (any case,
// hidden ones included), sorted by name, through the folder's descriptor and
// the platform's discard (to the Trash where one can be used). Only files
// and links themselves go, never what a link points to. A sub-folder named
// so is not deleted: its name is logged, and unless the name begins with
// "." its entries are dealt with in turn the same way, down to
// kMaxReportFolderDepth levels below `folder`; links to folders are never
// entered, so nothing outside `folder` is ever touched.
//
// Gives the log, one line an entry in the order dealt with: the name of
// what was deleted or entered (Windows-1251), or, for what could not be
// deleted, the reason, which names it. A sub-folder not entered, because it
// lies deeper than the bound or cannot be opened, gets a line of its own
// after its name with its path and the reason. A folder that cannot be
// opened gives an empty log; a folder opened whose names then cannot be
// read (the folder itself or a sub-folder entered) gives one line with the
// reason, which names its path, and nothing in it is deleted.
std::vector<std::string> deleteReports(const std::filesystem::path& folder);

}  // namespace trainer
