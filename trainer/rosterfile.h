#pragma once
// The roster as the trainer holds it: read at start-up from uchzap.adm in
// the program folder, and read again when the sign-in window opens if the
// file has changed since, so that students the roster manager has added
// meanwhile can sign in to a trainer that is already running.
#include <cstdint>
#include <filesystem>

#include "common/roster.h"
#include "common/status.h"

namespace trainer {

// What tells one state of the roster file from another: where it is on the
// disk, its size and its times of change. Two equal stamps mean the file
// has not been written in between.
struct FileStamp {
  bool present = false;
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modified = 0, changed = 0;  // nanoseconds
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path` now (through a link, of the file it
// leads to); not present when it cannot be looked at.
FileStamp stampOf(const std::filesystem::path& path);

// The roster file of a program folder, and the stamp it had when the
// roster was last read from it.
class RosterFile {
 public:
  // Reads the roster of `folder`: an unreadable file gives an empty roster
  // and the failure.
  velmaro::Result<velmaro::Roster> readFirst(const std::filesystem::path& folder);
  // Reads the file again when it has changed since the last read and gives
  // true when `roster` was replaced. A file that cannot be read now leaves
  // `roster` as it was, and is tried again at the next call.
  bool rereadIfChanged(velmaro::Roster& roster);

 private:
  std::filesystem::path path_;
  FileStamp read_;
};

}  // namespace trainer
