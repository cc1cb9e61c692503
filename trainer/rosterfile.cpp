#include "trainer/rosterfile.h"

#include <sys/stat.h>

namespace trainer {

FileStamp stampOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  FileStamp stamp;
  stamp.present = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  stamp.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  stamp.changed = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
  return stamp;
}

velmaro::Result<velmaro::Roster> RosterFile::readFirst(const std::filesystem::path& folder) {
  path_ = folder / "uchzap.adm";
  // The stamp is taken before the reading, so that a write during it shows
  // as a change at the next look.
  read_ = stampOf(path_);
  return velmaro::loadRoster(path_);
}

bool RosterFile::rereadIfChanged(velmaro::Roster& roster) {
  if (path_.empty()) return false;
  const FileStamp now = stampOf(path_);
  if (now == read_) return false;
  velmaro::Result<velmaro::Roster> read = velmaro::loadRoster(path_);
  if (!read.ok()) return false;
  roster = std::move(read.value);
  read_ = now;
  return true;
}

}  // namespace trainer
