#pragma once
// The names in a folder held open by its descriptor, read through the file
// calls (common/filecalls.h), so that a test can make a reading fail or put
// other names in it. The journal's collection and the Monitor's deletion of
// reports both list the report folder this way.
#include <filesystem>

#include "common/filecalls.h"
#include "common/status.h"

namespace velmaro {

// Passes every name of the folder open as `folderFd` ("." and ".." left out)
// to `each`, in the order the file system gives them, with the entry's kind
// where the file system tells it. Each call reads the folder afresh from its
// first name.
//
// An empty folder is a success that passed no name. A folder that could not
// be read is a failure, never an empty listing: its reason is
// "Не удалось прочитать папку PATH: why" (Windows-1251, PATH being `path`,
// which names the folder in the text only) and its code the system's error
// number. The names passed before a failure are not the whole folder: a
// caller that gathers them throws them away.
[[nodiscard]] Status listFolder(int folderFd, const std::filesystem::path& path, const EntryVisitor& each);

}  // namespace velmaro
