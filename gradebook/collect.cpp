#include "gradebook/collect.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "platform/trash.h"

namespace gradebook {

namespace fs = std::filesystem;

bool isReportName(const fs::path& name) {
  const std::string& s = name.native();
  if (s.size() < 4) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return s[s.size() - 4] == '.' && lower(s[s.size() - 3]) == 't' && lower(s[s.size() - 2]) == 'x' &&
         lower(s[s.size() - 1]) == 't';
}

namespace {

// True when `inner` lies inside `outer`; both canonical.
bool within(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
    if (i == inner.end() || *i != *o) return false;
  return i != inner.end();
}

// The name inside the folder of the regular file a link leads to, or empty
// when it leads out of the folder or to anything but a file.
fs::path linkTarget(const fs::path& link, const fs::path& canonicalFolder) {
  std::error_code ec;
  fs::path target = fs::canonical(link, ec);
  if (ec || !within(target, canonicalFolder) || !fs::is_regular_file(fs::symlink_status(target, ec)))
    return {};
  return target.lexically_relative(canonicalFolder);
}

// A reading of the folder's names of its own: the folder opened afresh
// through its descriptor, so that every reading starts at the first name
// whatever the file system makes of a rewind (a share mounted through
// smbnetfs gives no names after one).
DIR* openEntries(int folderFd) {
  const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* dir = ::fdopendir(fd);
  if (!dir) ::close(fd);
  return dir;
}

}  // namespace

ReportFolder::ReportFolder(const fs::path& folder) : folder_(folder), prefix_(folder.native()) {
  if (prefix_.empty() || prefix_.back() != '/') prefix_ += '/';
}

std::vector<ReportRecord> ReportFolder::list() {
  links_.clear();
  if (!folder_.valid()) return {};
  // The list is kept for the journal's life: made to the number of names
  // first, so that it is not grown by doubling (a list of a district's
  // reports would hold half as much again while it moves).
  std::size_t names = 0;
  if (DIR* counting = openEntries(folder_.fd())) {
    while (const dirent* entry = ::readdir(counting)) names += isReportName(entry->d_name);
    ::closedir(counting);
  }
  DIR* dir = openEntries(folder_.fd());
  if (!dir) return {};
  std::vector<ReportRecord> records;
  records.reserve(names);
  std::string path = prefix_;
  fs::path canonicalFolder;  // found when the first link shows up
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!isReportName(name)) continue;
    struct stat st {};
    if (::fstatat(folder_.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      std::error_code ec;
      if (canonicalFolder.empty())
        canonicalFolder = fs::canonical(fs::path("/proc/self/fd") / std::to_string(folder_.fd()), ec);
      if (ec || canonicalFolder.empty()) canonicalFolder = fs::canonical(folder_.path(), ec);
      if (ec) continue;
      fs::path target = linkTarget(folder_.path() / name, canonicalFolder);
      if (target.empty()) continue;
      links_[name] = target;
    } else if (!S_ISREG(st.st_mode)) {
      continue;
    }
    path.resize(prefix_.size());
    path += name;
    records.emplace_back(path);
  }
  ::closedir(dir);
  return records;
}

std::string ReportFolder::entryName(const ReportRecord& record) const {
  const std::string_view path = record.path();
  if (!folder_.valid() || path.size() <= prefix_.size() || !path.starts_with(prefix_)) return {};
  std::string name(path.substr(prefix_.size()));
  if (name.find('/') != std::string::npos) return {};
  return name;
}

velmaro::FileBytes ReportFolder::read(const ReportRecord& record, std::size_t limit) const {
  const std::string name = entryName(record);
  if (name.empty()) {
    velmaro::FileBytes out;
    out.failure = velmaro::ReadFailure::Missing;
    out.errnum = ENOENT;
    return out;
  }
  auto link = links_.find(name);
  return velmaro::readBeneath(folder_.fd(), link == links_.end() ? fs::path(name) : link->second, limit);
}

velmaro::Status ReportFolder::discard(const ReportRecord& record) const {
  const std::string name = entryName(record);
  if (name.empty()) return velmaro::Status::failure(velmaro::pathTo1251(fs::path(record.path())));
  return platform::discardEntry(folder_.fd(), folder_.path(), name);
}

std::optional<ReportRecord> ReportFolder::find(const std::string& path) {
  const fs::path p(path);
  const fs::path parent = p.parent_path();
  if (!folder_.valid() || parent.empty() || !isReportName(p.filename())) return std::nullopt;
  struct stat named {
  }, held{};
  if (::stat(parent.c_str(), &named) != 0 || ::fstat(folder_.fd(), &held) != 0 ||
      named.st_dev != held.st_dev || named.st_ino != held.st_ino)
    return std::nullopt;
  const std::string name = p.filename().native();
  for (ReportRecord& r : list())
    if (entryName(r) == name) return std::move(r);
  return std::nullopt;
}

std::vector<ReportRecord> listReports(const fs::path& folder) {
  ReportFolder reports(folder);
  return reports.list();
}

}  // namespace gradebook
