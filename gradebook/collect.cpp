#include "gradebook/collect.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "common/cp1251.h"
#include "common/folderlisting.h"
#include "common/textfile.h"
#include "platform/trash.h"

namespace gradebook {

namespace fs = std::filesystem;

namespace {

bool endsInTxt(std::string_view s) {
  if (s.size() < 4) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return s[s.size() - 4] == '.' && lower(s[s.size() - 3]) == 't' && lower(s[s.size() - 2]) == 'x' &&
         lower(s[s.size() - 1]) == 't';
}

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

}  // namespace

bool isReportName(const fs::path& name) { return endsInTxt(name.native()); }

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
  const auto count = [&names](const velmaro::FolderEntry& entry) { names += endsInTxt(entry.name); };
  if (!velmaro::listFolder(folder_.fd(), folder_.path(), count)) return {};
  std::vector<ReportRecord> records;
  records.reserve(names);
  const velmaro::FileCalls& calls = velmaro::fileCalls();
  std::string path = prefix_;
  fs::path canonicalFolder;  // found when the first link shows up
  const auto take = [&](const velmaro::FolderEntry& entry) {
    if (!endsInTxt(entry.name)) return;
    path.resize(prefix_.size());
    path += entry.name;
    const char* name = path.c_str() + prefix_.size();
    struct stat st {};
    if (calls.fstatat(folder_.fd(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (S_ISLNK(st.st_mode)) {
      std::error_code ec;
      if (canonicalFolder.empty())
        canonicalFolder = fs::canonical(fs::path("/proc/self/fd") / std::to_string(folder_.fd()), ec);
      if (ec || canonicalFolder.empty()) canonicalFolder = fs::canonical(folder_.path(), ec);
      if (ec) return;
      fs::path target = linkTarget(folder_.path() / name, canonicalFolder);
      if (target.empty()) return;
      links_[name] = target;
    } else if (!S_ISREG(st.st_mode)) {
      return;
    }
    records.emplace_back(path);
  };
  // A listing that fails part way lists nothing, as a folder that cannot be
  // opened: the journal shows no rows rather than some of the folder's.
  if (!velmaro::listFolder(folder_.fd(), folder_.path(), take)) {
    links_.clear();
    return {};
  }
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

}  // namespace gradebook
