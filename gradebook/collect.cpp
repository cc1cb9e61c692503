#include "gradebook/collect.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/cp1251.h"
#include "common/folderlisting.h"
#include "common/textfile.h"
#include "platform/trash.h"

namespace gradebook {

namespace fs = std::filesystem;
using namespace velmaro::literals;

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

void ReportNames::add(std::string_view name) {
  constexpr std::size_t kBlock = 1 << 18;
  if (blocks_.empty() || blocks_.back().size() + name.size() + 1 > blocks_.back().capacity()) {
    blocks_.emplace_back();
    blocks_.back().reserve(std::max(kBlock, name.size() + 1));
  }
  blocks_.back().append(name);
  blocks_.back().push_back('\0');
  ++count_;
}

ReportFolder::ReportFolder(const fs::path& folder) : folder_(folder), prefix_(folder.native()) {
  if (prefix_.empty() || prefix_.back() != '/') prefix_ += '/';
  if (folder_.valid() || folder.empty()) return;
  // Tried once more for the reason: a folder that is not there lists nothing
  // without a word, one that may not be read is said to be so.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int err = fd < 0 ? errno : 0;
  if (fd >= 0) ::close(fd);
  if (err != 0 && err != ENOENT && err != ENOTDIR)
    openFailure_ =
        velmaro::Status::failure("Не удалось прочитать папку отчетов "_w + velmaro::pathTo1251(folder) +
                                     ": " + velmaro::toCp1251(std::strerror(err)),
                                 err);
}

bool ReportFolder::listNames(const std::function<void(std::string_view name)>& each) {
  links_.clear();
  if (!folder_.valid()) return false;
  const velmaro::FileCalls& calls = velmaro::fileCalls();
  fs::path canonicalFolder;  // found when the first link shows up
  const auto take = [&](const velmaro::FolderEntry& entry) {
    if (!endsInTxt(entry.name)) return;
    // The kind the listing gives is enough to choose: what is read later
    // is opened without following a link and read only when it is a
    // regular file then, whatever the entry became in between.
    velmaro::EntryKind kind = entry.kind;
    if (kind == velmaro::EntryKind::Unknown) {
      const std::string name(entry.name);
      struct stat st {};
      if (calls.fstatat(folder_.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
      kind = S_ISLNK(st.st_mode)   ? velmaro::EntryKind::Link
             : S_ISREG(st.st_mode) ? velmaro::EntryKind::File
                                   : velmaro::EntryKind::Other;
    }
    if (kind == velmaro::EntryKind::Link) {
      std::error_code ec;
      if (canonicalFolder.empty())
        canonicalFolder = fs::canonical(fs::path("/proc/self/fd") / std::to_string(folder_.fd()), ec);
      if (ec || canonicalFolder.empty()) canonicalFolder = fs::canonical(folder_.path(), ec);
      if (ec) return;
      fs::path target = linkTarget(folder_.path() / entry.name, canonicalFolder);
      if (target.empty()) return;
      links_[std::string(entry.name)] = target;
    } else if (kind != velmaro::EntryKind::File) {
      return;
    }
    each(entry.name);
  };
  if (!velmaro::listFolder(folder_.fd(), folder_.path(), take)) {
    links_.clear();
    return false;
  }
  return true;
}

std::vector<ReportRecord> ReportFolder::list() {
  ReportNames names;
  // A listing that fails part way lists nothing, as a folder that cannot be
  // opened: the journal shows no rows rather than some of the folder's.
  if (!listNames([&names](std::string_view name) { names.add(name); })) return {};
  std::vector<ReportRecord> records;
  records.reserve(names.size());
  std::string path = prefix_;
  names.forEach([&](std::string_view name) {
    path.resize(prefix_.size());
    path += name;
    records.emplace_back(path);
    return true;
  });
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
  velmaro::FileBytes out;
  const std::string name = entryName(record);
  if (name.empty()) {
    out.failure = velmaro::ReadFailure::Missing;
    out.errnum = ENOENT;
    return out;
  }
  readName(name, out, limit);
  return out;
}

void ReportFolder::readName(std::string_view name, velmaro::FileBytes& into, std::size_t limit) const {
  if (!links_.empty())
    if (auto link = links_.find(std::string(name)); link != links_.end()) {
      into = velmaro::readBeneath(folder_.fd(), link->second, limit);
      return;
    }
  velmaro::readNameBeside(folder_.fd(), name, limit, into);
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
