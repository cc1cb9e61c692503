#include "common/folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "common/cp1251.h"
#include "common/filecalls.h"
#include "common/textfile.h"

namespace velmaro {

FileBytes readOpenFile(int fd, std::size_t limit) {
  FileBytes out;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    out.failure = ReadFailure::Failed;
    out.errnum = errno;
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.failure = ReadFailure::NotAFile;
    out.errnum = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return out;
  }
  if (static_cast<std::uint64_t>(st.st_size) > limit) {
    out.failure = ReadFailure::TooLarge;
    out.errnum = EFBIG;
    out.size = static_cast<std::uint64_t>(st.st_size);
    return out;
  }
  // The size is a hint only: the file may grow while it is read, so the
  // bound is kept on what is actually read.
  out.bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  const FileCalls& calls = fileCalls();
  for (;;) {
    ssize_t n = calls.read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.failure = ReadFailure::Failed;
      out.errnum = errno;
      out.bytes.clear();
      return out;
    }
    if (n == 0) break;
    if (out.bytes.size() + static_cast<std::size_t>(n) > limit) {
      out.failure = ReadFailure::TooLarge;
      out.errnum = EFBIG;
      out.size = out.bytes.size() + static_cast<std::size_t>(n);
      out.bytes = std::string();
      return out;
    }
    out.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

int openBeneath(int folderFd, const std::filesystem::path& relative, int flags) {
  if (relative.empty() || relative.is_absolute()) {
    errno = EINVAL;
    return -1;
  }
  int dir = folderFd;
  bool own = false;
  auto part = relative.begin();
  for (;;) {
    const std::string name = part->native();
    auto next = std::next(part);
    if (name == ".." || name == "." || name.empty()) {
      if (own) ::close(dir);
      errno = EINVAL;
      return -1;
    }
    const bool last = next == relative.end();
    int fd = last ? fileCalls().openat(dir, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0)
                  : ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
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
    out.errnum = errno;
    out.failure = errno == ENOENT                      ? ReadFailure::Missing
                  : errno == ELOOP || errno == ENOTDIR ? ReadFailure::NotAFile
                                                       : ReadFailure::Failed;
    return out;
  }
  FileBytes out = readOpenFile(fd, limit);
  ::close(fd);
  return out;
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
  other.fd_ = -1;
}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

}  // namespace velmaro
