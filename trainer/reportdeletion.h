#pragma once
// The Monitor's deletion of the reports of the report folder, for instance
// before a new class starts.
#include <filesystem>
#include <string>
#include <vector>

namespace trainer {

// Deletes every entry of `folder` whose name ends in ".txt" (any case,
// hidden ones included), sorted by name, through the folder's descriptor and
// the platform's discard (to the Trash where one can be used). Only files
// and links themselves go, never what a link points to. A sub-folder named
// so is not deleted: its name is logged, and unless the name begins with
// "." its entries are dealt with in turn the same way; links to folders are
// never entered, so nothing outside `folder` is ever touched.
//
// Gives the log, one line an entry in the order dealt with: the name of
// what was deleted or entered (Windows-1251), or, for what could not be
// deleted, the reason, which names it. A folder that cannot be opened gives
// an empty log; a folder opened whose names then cannot be read (the folder
// itself or a sub-folder entered) gives one line with the reason, which
// names its path, and nothing in it is deleted.
std::vector<std::string> deleteReports(const std::filesystem::path& folder);

}  // namespace trainer
