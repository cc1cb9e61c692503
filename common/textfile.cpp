#include "common/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#include "common/cp1251.h"
#include "common/filecalls.h"
#include "common/folder.h"

namespace velmaro {
namespace fs = std::filesystem;

namespace {

std::string reason(int err) { return toCp1251(std::strerror(err)); }

// "WHAT PATH: why", the reason of a failure on `path`.
std::string failureText(std::string_view what, const fs::path& path, const std::string& why) {
  return std::string(what) + " " + pathTo1251(path) + ": " + why;
}

// `code`: the system's error number, for callers that word errors themselves.
Status fail(std::string_view what, const fs::path& path, const std::string& why, int code = 0) {
  return Status::failure(failureText(what, path, why), code);
}

const std::string& cannotWrite() {
  static const std::string text = "Не удалось записать файл"_w;
  return text;
}

// A temporary name: fixed and short, so that every name the folder takes
// can be saved (the name beside it is no longer than 20 bytes), hidden, and
// never ending in .txt, so the journal never lists a save in progress.
std::string temporaryName() {
  static std::mt19937_64 engine{std::random_device{}()};
  static const char digits[] = "0123456789abcdefghijklmnopqrstuv";
  std::string name = ".velmaro-";
  auto v = engine();
  for (int i = 0; i < 7; ++i, v >>= 5) name += digits[v & 31];
  return name + ".tmp";
}

// Errors of a file that someone else holds open for a moment (SMB's sharing
// locks answer EACCES as well).
bool isBusy(int err) { return err == EBUSY || err == ETXTBSY || err == EACCES; }

// Errors of a file system that will not rename over an existing file.
bool refusesRenameOver(int err) {
  return err == EPERM || err == EEXIST || err == EACCES || err == ENOTSUP || err == EOPNOTSUPP ||
         err == ENOTEMPTY;
}

// Runs `step` (a system call: 0 or -1 and errno) again while it meets a
// busy file, about a second in all; returns 0 or the last error number.
template <class Step>
int retryWhileBusy(Step step) {
  static constexpr int pauses[] = {20, 40, 80, 160, 300, 400};
  for (int i = 0;; ++i) {
    if (step() == 0) return 0;
    const int err = errno;
    if (!isBusy(err) || i == static_cast<int>(std::size(pauses))) return err;
    fileCalls().pause(pauses[i]);
  }
}

// A descriptor closed at the end of its scope.
struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  explicit Descriptor(int f) : fd(f) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
};

// The folder a save writes into. A folder that may be written but not read
// (a drop box: students create their reports there but cannot list it) is
// held by a path descriptor, through which files are created, renamed and
// looked at all the same; only its flush is then left out.
int openFolder(const fs::path& folder) {
  const char* name = folder.empty() ? "." : folder.c_str();
  const int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 || errno != EACCES) return fd;
  return ::open(name, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

mode_t creationMode(NewFileReaders readers) {
  switch (readers) {
    case NewFileReaders::OwnerAndGroup:
      return 0640;
    case NewFileReaders::OwnerOnly:
      return 0600;
    case NewFileReaders::Everyone:
      break;
  }
  return 0666;
}

// The file a chain of links at `path` ends in (the path itself when it is
// no link); a link that goes round in circles is left as it is.
fs::path followLinks(fs::path path) {
  for (int depth = 0; depth < 40; ++depth) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec)) || ec) return path;
    fs::path target = fs::read_symlink(path, ec);
    if (ec) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// Creates and writes the temporary file `temp` of the folder `dir` through
// one descriptor: exclusive create (with `mode`, narrowed by the umask),
// write, flush to the disk, the old file's mode, close. 0 or the error number; the file is removed on
// failure.
int writeTemporary(int dir, std::string& temp, std::string_view bytes, const struct stat* old, mode_t mode) {
  const FileCalls& calls = fileCalls();
  int fd = -1;
  for (int attempt = 0; attempt < 50; ++attempt) {
    temp = temporaryName();
    fd = calls.openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) break;
  }
  if (fd < 0) return errno;
  int err = 0;
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = calls.write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (err == 0 && calls.fsync(fd) != 0) err = errno;
  // The mode comes last: a read-only old file must not make the new one
  // unwritable before it is written.
  if (err == 0 && old && calls.fchmod(fd, old->st_mode & 07777) != 0) err = errno;
  if (calls.close(fd) != 0 && err == 0) err = errno;
  if (err != 0) calls.unlinkat(dir, temp.c_str(), 0);
  return err;
}

struct Placed {
  int err = 0;
  bool previousIntact = true;
  std::string aside;  // where the old file stayed when it could not go back
};

// Moves the finished `temp` over `name` in the folder `dir`. Where the file
// system refuses to rename over an existing file, the old file goes aside
// under a temporary name first and is deleted once the new one is in place;
// at every step one whole copy is on disk under some name. The temporary
// file is gone afterwards, whatever happened.
Placed moveIntoPlace(int dir, const std::string& temp, const std::string& name) {
  const FileCalls& calls = fileCalls();
  Placed out;
  out.err = retryWhileBusy([&] { return calls.renameat(dir, temp.c_str(), dir, name.c_str()); });
  if (out.err == 0) return out;
  struct stat st {};
  if (!refusesRenameOver(out.err) || ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    calls.unlinkat(dir, temp.c_str(), 0);
    return out;
  }
  const std::string aside = temporaryName();
  out.err = retryWhileBusy([&] { return calls.renameat(dir, name.c_str(), dir, aside.c_str()); });
  if (out.err != 0) {
    calls.unlinkat(dir, temp.c_str(), 0);
    return out;
  }
  out.err = retryWhileBusy([&] { return calls.renameat(dir, temp.c_str(), dir, name.c_str()); });
  if (out.err != 0) {
    calls.unlinkat(dir, temp.c_str(), 0);
    if (retryWhileBusy([&] { return calls.renameat(dir, aside.c_str(), dir, name.c_str()); }) != 0) {
      out.previousIntact = false;
      out.aside = aside;
    }
    return out;
  }
  // The old copy is not needed any more; one left behind by a busy delete
  // does no harm (its name is not a report's).
  retryWhileBusy([&] { return calls.unlinkat(dir, aside.c_str(), 0); });
  return out;
}

// Reads `name` back through a fresh open: the same bytes (files up to 1 MiB)
// or the same size (larger ones).
bool readsBack(int dir, const std::string& name, std::string_view bytes) {
  constexpr std::size_t kWhole = 1u << 20;
  Descriptor fd(fileCalls().openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0));
  if (fd.fd < 0) return false;
  if (bytes.size() > kWhole) {
    struct stat st {};
    return ::fstat(fd.fd, &st) == 0 && S_ISREG(st.st_mode) &&
           static_cast<std::uint64_t>(st.st_size) == bytes.size();
  }
  FileBytes back = readOpenFile(fd.fd, kWhole);
  return back.ok() && back.bytes == bytes;
}

void flushFolder(int dir) {
  // A folder that cannot be synced (some network file systems) leaves the
  // rename done, so a failure is ignored.
  ::fsync(dir);
}

}  // namespace

fs::path pathFrom1251(std::string_view name) {
  std::string utf8 = toUtf8(name);
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string pathTo1251(const fs::path& path) {
  std::u8string utf8 = path.u8string();
  return toCp1251(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

std::vector<std::string> splitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  forEachLine(bytes, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string out;
  out.reserve(size);
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

FileBytes readFileAt(const fs::path& path, std::size_t limit) {
  Descriptor fd(fileCalls().openat(AT_FDCWD, path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
  if (fd.fd >= 0) return readOpenFile(fd.fd, limit);
  FileBytes read;
  read.failure = errno == ENOENT ? ReadFailure::Missing : ReadFailure::Failed;
  read.errnum = errno;
  return read;
}

namespace {

Result<std::string> resultOf(FileBytes read, const fs::path& path) {
  Result<std::string> result;
  if (read.ok()) result.value = std::move(read.bytes);
  else result.status = Status::failure(readFailureText(read, path), read.errnum);
  return result;
}

}  // namespace

Result<std::string> readFileBytes(const fs::path& path, std::size_t limit) {
  return resultOf(readFileAt(path, limit), path);
}

Result<std::vector<std::string>> readLines(const fs::path& path) {
  auto bytes = readFileBytes(path);
  Result<std::vector<std::string>> result;
  result.status = bytes.status;
  if (bytes.ok()) result.value = splitLines(bytes.value);
  return result;
}

Result<std::string> readSharedFileBytes(const fs::path& path) {
  FileBytes read = readFileAt(path, kMaxReadBytes);
  if (read.failure == ReadFailure::Missing) {
    // Another computer may be replacing it this very moment.
    fileCalls().pause(150);
    read = readFileAt(path, kMaxReadBytes);
  }
  return resultOf(std::move(read), path);
}

Status writeFileAtomic(const fs::path& path, std::string_view bytes, LinkRule links, NewFileReaders readers) {
  const fs::path target = links == LinkRule::KeepLink ? followLinks(path) : path;
  const std::string name = target.filename().native();
  if (name.empty()) return fail(cannotWrite(), path, reason(EISDIR), EISDIR);
  Descriptor dir(openFolder(target.parent_path()));
  if (dir.fd < 0) {
    const int err = errno;
    return fail(cannotWrite(), path, reason(err), err);
  }
  // The mode of a file being replaced goes to the new one; a link being
  // replaced gives none.
  struct stat old {};
  const bool hadFile =
      ::fstatat(dir.fd, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);

  std::string temp;
  if (int err = writeTemporary(dir.fd, temp, bytes, hadFile ? &old : nullptr, creationMode(readers));
      err != 0)
    return fail(cannotWrite(), path, reason(err), err);
  Placed placed = moveIntoPlace(dir.fd, temp, name);
  if (placed.err != 0) {
    if (placed.previousIntact) return fail(cannotWrite(), path, reason(placed.err), placed.err);
    const std::string why = reason(placed.err) + "; " + "прежний файл сохранен под именем"_w + " " +
                            pathTo1251(target.parent_path() / placed.aside);
    return Status::failure(SaveFailure::PreviousLost, failureText(cannotWrite(), path, why), placed.err);
  }
  flushFolder(dir.fd);
  if (!readsBack(dir.fd, name, bytes))
    return Status::failure(
        SaveFailure::PreviousLost,
        failureText(cannotWrite(), path, "после записи в файле оказалось не то, что записано"_w), EIO);
  return {};
}

Status writeLines(const fs::path& path, const std::vector<std::string>& lines, LinkRule links,
                  NewFileReaders readers) {
  return writeFileAtomic(path, joinLines(lines), links, readers);
}

Result<fs::path> createTemporaryBeside(const fs::path& path) {
  Result<fs::path> result;
  Descriptor dir(openFolder(path.parent_path()));
  int fd = -1;
  std::string temp;
  if (dir.fd >= 0) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      temp = temporaryName();
      fd = fileCalls().openat(dir.fd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0 || errno != EEXIST) break;
    }
  }
  if (fd < 0) {
    const int err = errno;
    result.status = fail(cannotWrite(), path, reason(err), err);
    return result;
  }
  fileCalls().close(fd);
  result.value = path.parent_path() / temp;
  return result;
}

Status replaceWith(const fs::path& from, const fs::path& to) {
  Descriptor dir(openFolder(to.parent_path()));
  if (dir.fd < 0) {
    const int err = errno;
    std::error_code ignored;
    fs::remove(from, ignored);
    return fail(cannotWrite(), to, reason(err), err);
  }
  Placed placed = moveIntoPlace(dir.fd, from.filename().native(), to.filename().native());
  if (placed.err != 0) return fail(cannotWrite(), to, reason(placed.err), placed.err);
  flushFolder(dir.fd);
  return {};
}

}  // namespace velmaro
