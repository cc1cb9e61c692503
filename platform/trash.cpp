#include "platform/trash.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "common/clock.h"
#include "common/cp1251.h"
#include "common/filecalls.h"
#include "platform/folders.h"

namespace platform {
namespace fs = std::filesystem;
using velmaro::Status;
using namespace velmaro::literals;

namespace {

// A descriptor closed when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

// The user's own trash folders only: a folder of another owner, or a link
// planted where a trash folder belongs, is not used.
bool ownedFolder(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// Opens (creating it with mode 0700 when missing) the subfolder `name` of
// `parentFd`, never through a link.
Fd openOrMakeFolder(int parentFd, const char* name) {
  if (::mkdirat(parentFd, name, 0700) != 0 && errno != EEXIST) return Fd();
  Fd fd(::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.valid() && !ownedFolder(fd.get())) return Fd();
  return fd;
}

// A trash folder ready to take files: its files/ and info/ subfolders open.
struct TrashFolder {
  Fd files, info;
  // The information file's Path is relative to this folder; empty: absolute.
  fs::path base;
};

std::optional<TrashFolder> prepare(Fd trash, fs::path base, dev_t device) {
  if (!trash.valid()) return std::nullopt;
  TrashFolder t{openOrMakeFolder(trash.get(), "files"), openOrMakeFolder(trash.get(), "info"),
                std::move(base)};
  struct stat st {};
  if (!t.files.valid() || !t.info.valid() || ::fstat(t.files.get(), &st) != 0 || st.st_dev != device)
    return std::nullopt;
  return t;
}

// The home trash, when it is (or would be made) on the entry's file system.
// Nothing is created in the home folder for a file it cannot take.
std::optional<TrashFolder> homeTrashFolder(const fs::path& trash, dev_t device) {
  if (trash.empty()) return std::nullopt;
  fs::path existing = trash;
  struct stat st {};
  while (::stat(existing.c_str(), &st) != 0) {
    if (!existing.has_relative_path()) return std::nullopt;
    existing = existing.parent_path();
  }
  if (st.st_dev != device) return std::nullopt;
  std::error_code ec;
  fs::create_directories(trash.parent_path(), ec);
  if (::mkdir(trash.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  Fd fd(::open(trash.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid() || !ownedFolder(fd.get())) return std::nullopt;
  return prepare(std::move(fd), {}, device);
}

// $topdir/.Trash/$uid when the administrator made $topdir/.Trash (a real
// folder with the sticky bit), else $topdir/.Trash-$uid.
std::optional<TrashFolder> topTrashFolder(const fs::path& topDir, dev_t device) {
  if (topDir.empty()) return std::nullopt;
  Fd top(::open(topDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!top.valid()) return std::nullopt;
  const std::string uid = std::to_string(::getuid());
  Fd shared(::openat(top.get(), ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (shared.valid() && ::fstat(shared.get(), &st) == 0 && (st.st_mode & S_ISVTX)) {
    if (auto t = prepare(openOrMakeFolder(shared.get(), uid.c_str()), topDir, device)) return t;
  }
  return prepare(openOrMakeFolder(top.get(), (".Trash-" + uid).c_str()), topDir, device);
}

std::string deletionDate() {
  const velmaro::LocalTime t = velmaro::clock().now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

// "report.txt", "report.2.txt", "report.3.txt", ...
std::string candidateName(const std::string& name, int n) {
  if (n == 1) return name;
  const std::size_t dot = name.rfind('.');
  const std::string suffix = "." + std::to_string(n);
  if (dot == std::string::npos || dot == 0) return name + suffix;
  return name.substr(0, dot) + suffix + name.substr(dot);
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = velmaro::fileCalls().write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Moves the entry without replacing anything already in files/.
int moveNoReplace(int fromFd, const std::string& from, int toFd, const std::string& to) {
  const velmaro::FileCalls& calls = velmaro::fileCalls();
  if (calls.renameat2(fromFd, from.c_str(), toFd, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the no-replace flag: look first.
  struct stat st {};
  if (calls.fstatat(toFd, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  return calls.renameat(fromFd, from.c_str(), toFd, to.c_str()) == 0 ? 0 : errno;
}

Status failure(const std::string& name, int error) {
  return Status::failure("Не удалось удалить файл "_w + velmaro::toCp1251(name) + ": " +
                         velmaro::toCp1251(std::strerror(error)));
}

// The kind of a failed move to a trash after which the next way is tried.
enum class TrashFailure { Unusable };

Status unusable() { return Status::failure(TrashFailure::Unusable, {}); }

Status notAFile(const std::string& name) {
  return Status::failure("Не удаляется: "_w + velmaro::toCp1251(name) + " - не файл"_w);
}

// The entry was a file or a link when it was looked at, but a folder (or
// anything else) may have been put under its name before the move, which
// then took that instead. A move by name cannot be told which entry to
// take, so the moved entry is looked at once more: anything but a file or
// a link goes back where it was, with its information file removed, for a
// folder is never deleted. Should its name have been taken meanwhile, it
// stays in the Trash, where a file manager can put it back, and the
// failure says so.
Status keepFilesOnly(TrashFolder& t, int folderFd, const std::string& name, const std::string& target,
                     const std::string& infoName) {
  const velmaro::FileCalls& calls = velmaro::fileCalls();
  struct stat moved {};
  if (calls.fstatat(t.files.get(), target.c_str(), &moved, AT_SYMLINK_NOFOLLOW) != 0 ||
      S_ISREG(moved.st_mode) || S_ISLNK(moved.st_mode))
    return {};
  const int back = moveNoReplace(t.files.get(), target, folderFd, name);
  if (back == 0) {
    calls.unlinkat(t.info.get(), infoName.c_str(), 0);
    return notAFile(name);
  }
  return Status::failure(notAFile(name).error() + "; "_w + "оно оказалось в корзине под именем "_w +
                         velmaro::toCp1251(target) + ": " + velmaro::toCp1251(std::strerror(back)));
}

// Writes the information file under a free name, then moves the entry to
// files/ under the same name. A trash that cannot take it (another file
// system after all, a name too long) leaves nothing behind and fails as
// unusable; any other failure is the deletion's.
Status moveToTrash(TrashFolder& t, int folderFd, const std::string& name, const std::string& pathValue) {
  const std::string info =
      "[Trash Info]\nPath=" + trash::percentEncode(pathValue) + "\nDeletionDate=" + deletionDate() + "\n";
  const velmaro::FileCalls& calls = velmaro::fileCalls();
  for (int n = 1; n < 10000; ++n) {
    const std::string target = candidateName(name, n);
    const std::string infoName = target + ".trashinfo";
    Fd fd(calls.openat(t.info.get(), infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       0600));
    if (!fd.valid()) {
      if (errno == EEXIST) continue;
      return unusable();
    }
    if (!writeAll(fd.get(), info) || calls.fsync(fd.get()) != 0) {
      calls.unlinkat(t.info.get(), infoName.c_str(), 0);
      return unusable();
    }
    const int rc = moveNoReplace(folderFd, name, t.files.get(), target);
    if (rc == 0) return keepFilesOnly(t, folderFd, name, target, infoName);
    calls.unlinkat(t.info.get(), infoName.c_str(), 0);
    if (rc == EEXIST) continue;
    if (rc == EXDEV || rc == ENAMETOOLONG) return unusable();
    return failure(name, rc);
  }
  return unusable();
}

}  // namespace

namespace trash {

std::string percentEncode(const std::string& path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
        std::strchr("-_.!~*'()/", c) != nullptr) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

fs::path topDirectory(const fs::path& folder) {
  std::error_code ec;
  fs::path p = fs::canonical(folder, ec);
  if (ec) p = folder.lexically_normal();
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return {};
  const dev_t device = st.st_dev;
  while (p.has_relative_path()) {
    const fs::path parent = p.parent_path();
    if (::stat(parent.c_str(), &st) != 0 || st.st_dev != device) break;
    p = parent;
  }
  return p;
}

Status discardEntryVia(int folderFd, const fs::path& folderPath, const std::string& name,
                       const fs::path& homeTrash, const fs::path& topDir) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
    return Status::failure("Недопустимое имя файла: "_w + velmaro::toCp1251(name));
  const velmaro::FileCalls& calls = velmaro::fileCalls();
  struct stat st {};
  if (calls.fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return failure(name, errno);
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return notAFile(name);

  const fs::path full = (folderPath / name).lexically_normal();
  if (auto home = homeTrashFolder(homeTrash, st.st_dev)) {
    const Status moved = moveToTrash(*home, folderFd, name, full.string());
    if (!moved.is(TrashFailure::Unusable)) return moved;
  }
  if (auto top = topTrashFolder(topDir, st.st_dev)) {
    // Path relative to the top folder, so the trash still points right when
    // the file system is mounted elsewhere; absolute when it is not below.
    std::error_code ec;
    fs::path real = fs::canonical(folderPath, ec);
    if (ec) real = folderPath;
    const fs::path rel = (real / name).lexically_relative(top->base);
    const bool below = !rel.empty() && *rel.begin() != "..";
    const Status moved = moveToTrash(*top, folderFd, name, below ? rel.string() : full.string());
    if (!moved.is(TrashFailure::Unusable)) return moved;
  }
  if (calls.unlinkat(folderFd, name.c_str(), 0) != 0) return failure(name, errno);
  return {};
}

}  // namespace trash

Status discardEntry(int folderFd, const fs::path& folderPath, const std::string& name) {
  struct stat st {};
  if (::fstat(folderFd, &st) != 0) return failure(name, errno);
  // The folder's own path may lead elsewhere by now; its top folder is
  // trusted only while it is on the same file system as the descriptor.
  fs::path top = trash::topDirectory(folderPath);
  struct stat topSt {};
  if (top.empty() || ::stat(top.c_str(), &topSt) != 0 || topSt.st_dev != st.st_dev) top.clear();
  return trash::discardEntryVia(folderFd, folderPath, name, dataHomeFolder() / "Trash", top);
}

}  // namespace platform
