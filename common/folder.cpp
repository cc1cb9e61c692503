/*
 * Reads whole regular files of bounded size, either from an open descriptor or by a name relative
 * to an open folder. The relative readers open the name without following links, pass the
 * descriptor to readOpenFile and close it again; a failed open becomes a ReadFailure in
 * openFailed. The final open and the reads go through fileCalls(), so they can be replaced, while
 * fstat, close and the opening of folders on the way call the system directly.
 */
#include "common/folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

#include "common/cp1251.h"
#include "common/filecalls.h"
#include "common/textfile.h"

namespace velmaro {

namespace {

// What an open that failed with `err` makes of a reading.
void openFailed(FileBytes& out, int err) {
  out.bytes.clear();
  out.size = 0;
  out.errnum = err;
  // With O_NOFOLLOW a link in the last place gives ELOOP, and ENOTDIR means that a part used as a
  // folder is none.
  out.failure = err == ENOENT                    ? ReadFailure::Missing
                : err == ELOOP || err == ENOTDIR ? ReadFailure::NotAFile
                                                 : ReadFailure::Failed;
}

}  // namespace

FileBytes readOpenFile(int fd, std::size_t limit) {
  FileBytes out;
  readOpenFile(fd, limit, out);
  return out;
}

void readOpenFile(int fd, std::size_t limit, FileBytes& out) {
  std::string& bytes = out.bytes;
  // clear normally keeps the string's capacity, which is what makes reuse worthwhile. The other
  // fields are reset too, since `out` may still hold the result of an earlier file.
  bytes.clear();
  out.failure = ReadFailure::None;
  out.errnum = 0;
  out.size = 0;
  const auto fail = [&out](ReadFailure failure, int errnum) {
    out.failure = failure;
    out.errnum = errnum;
    out.bytes.clear();
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(ReadFailure::Failed, errno);
  if (!S_ISREG(st.st_mode)) return fail(ReadFailure::NotAFile, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > limit) {
    fail(ReadFailure::TooLarge, EFBIG);
    out.size = size;
    return;
  }
  // Read straight into the string, with room for the size seen and a byte
  // more. The size is a hint only: the file may grow while it is read, so
  // the bound is kept on what is actually read. A read that gives the size
  // seen and leaves room over has found the end, so a report takes one read.
  const FileCalls& calls = fileCalls();
  std::size_t have = 0;
  // For a file of 100 bytes the buffer has 101. A read that returns 100 matches the size with a
  // byte to spare, and the loop ends without another read.
  bytes.resize(static_cast<std::size_t>(size) + 1);
  for (;;) {
    if (have == bytes.size()) {
      // The buffer never exceeds limit + 1 bytes, and filling that one extra byte is proof enough
      // that the file is too large.
      if (have > limit) break;
      // Doubles the room, with 4096 as the least step. A file that reports size 0 but holds much
      // more, read with a limit of 10000, goes through 1, 4096, 8192 and 10001 bytes.
      bytes.resize(std::min(std::max(have * 2, std::size_t{4096}), limit + 1));
    }
    const ssize_t n = calls.read(fd, bytes.data() + have, bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ReadFailure::Failed, errno);
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
    if (have == size && have < bytes.size()) break;
  }
  if (have > limit) {
    fail(ReadFailure::TooLarge, EFBIG);
    out.size = have;
    bytes = std::string();
    return;
  }
  bytes.resize(have);
}

// Walks the path one part at a time, because O_NOFOLLOW guards only the last part of a name given
// to openat. For "a/b/c.txt" the folders a and b are opened in turn, and only c.txt gets the
// caller's flags.
int openBeneath(int folderFd, const std::filesystem::path& relative, int flags) {
  if (relative.empty() || relative.is_absolute()) {
    errno = EINVAL;
    return -1;
  }
  int dir = folderFd;
  // False while `dir` is still the caller's folderFd, which must not be closed here.
  bool own = false;
  auto part = relative.begin();
  for (;;) {
    const std::string name = part->native();
    auto next = std::next(part);
    // ".." could climb out of the folder. A trailing slash yields an empty last part and is
    // refused as well.
    if (name == ".." || name == "." || name.empty()) {
      if (own) ::close(dir);
      errno = EINVAL;
      return -1;
    }
    const bool last = next == relative.end();
    // O_NONBLOCK lets the open of a pipe without a writer return at once; readOpenFile then
    // refuses it by its type.
    int fd = last ? fileCalls().openat(dir, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0)
                  : ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Saved before the parent folder is closed, as close may change errno. The parent has to stay
    // open until this point because the part is opened relative to it.
    const int err = errno;
    if (own) ::close(dir);
    if (fd < 0) {
      errno = err;
      return -1;
    }
    if (last) return fd;
    dir = fd;
    own = true;
    part = next;
  }
}

FileBytes readBeneath(int folderFd, const std::filesystem::path& relative, std::size_t limit) {
  int fd = openBeneath(folderFd, relative, O_RDONLY);
  if (fd < 0) {
    FileBytes out;
    openFailed(out, errno);
    return out;
  }
  FileBytes out = readOpenFile(fd, limit);
  ::close(fd);
  return out;
}

void readNameBeside(int folderFd, std::string_view name, std::size_t limit, FileBytes& into) {
  // A view need not end in a zero, so the name is copied to the stack, with one byte more than the
  // longest name allowed.
  char zeroEnded[NAME_MAX + 1];
  int fd = -1;
  // A "/" is refused because a link in an earlier part would be followed. Refused names come back
  // as ReadFailure::Failed with EINVAL.
  if (name.empty() || name.size() > NAME_MAX || name.find('/') != std::string_view::npos || name == "." ||
      name == "..") {
    errno = EINVAL;
  } else {
    *std::copy(name.begin(), name.end(), zeroEnded) = 0;
    fd = fileCalls().openat(folderFd, zeroEnded, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
  }
  if (fd < 0) return openFailed(into, errno);
  readOpenFile(fd, limit, into);
  ::close(fd);
}

std::string readFailureText(const FileBytes& read, const std::filesystem::path& path) {
  std::string why;
  switch (read.failure) {
    case ReadFailure::None:
      return {};
    case ReadFailure::NotAFile:
      why = "это не файл"_w;
      break;
    case ReadFailure::TooLarge:
      why = "файл слишком велик"_w;
      break;
    // Missing and Failed are worded by the system's own error text.
    default:
      why = toCp1251(std::strerror(read.errnum));
  }
  return "Не удалось прочитать файл"_w + " " + pathTo1251(path) + ": " + why;
}

OpenFolder::OpenFolder(const std::filesystem::path& path)
    : fd_(path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), path_(path) {}

OpenFolder::~OpenFolder() {
  if (fd_ >= 0) ::close(fd_);
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
  // The source gives up the descriptor, or its destructor would close the one now held here.
  other.fd_ = -1;
}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
  // Without this test a move onto itself would close the descriptor and lose it.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

}  // namespace velmaro
