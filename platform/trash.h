#pragma once
// Deleting files the way a desktop does: into the user's Trash, from which a
// file manager can put them back (the freedesktop Trash layout: files/ and
// info/ with one .trashinfo a file). Nothing is ever copied: a file goes to a
// trash folder on its own file system, or, when there is none, is deleted.
#include <filesystem>
#include <string>

#include "common/status.h"

namespace platform {

// Removes the entry `name` of the folder open as `folderFd` (absolute path `folderPath`, used for
// the Trash's information file): a regular file or a symbolic link itself, never what a link points
// to; anything else is refused. Moved to the freedesktop Trash by renameat() where a trash folder on
// the same file system can be used (the home trash, or $topdir/.Trash/$uid or $topdir/.Trash-$uid),
// with its .trashinfo; otherwise unlinked with unlinkat(). Never copies across file systems.
velmaro::Status discardEntry(int folderFd, const std::filesystem::path& folderPath, const std::string& name);

namespace trash {
// The places discardEntry tries, given explicitly so that tests can put them
// anywhere: the home trash folder (empty: none), then the trash folders of
// the top folder `topDir` of the entry's file system (empty: none).
velmaro::Status discardEntryVia(int folderFd, const std::filesystem::path& folderPath,
                                const std::string& name, const std::filesystem::path& homeTrash,
                                const std::filesystem::path& topDir);

// The highest folder above `folder` (itself included) that is still on the
// same file system: its mount point.
std::filesystem::path topDirectory(const std::filesystem::path& folder);

// A file system path as the information file keeps it: bytes outside the
// unreserved characters of a URL (and "/") written as %XX.
std::string percentEncode(const std::string& path);
}  // namespace trash

}  // namespace platform
