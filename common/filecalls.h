#pragma once
// The system calls through which common/ reads and replaces files. They are
// gathered here so that tests can put a failing device under a save (a
// rename that is refused or busy, a close that fails, a disk that returns
// other bytes than were written) and check what is left on disk.
//
// Every member has the meaning and the error convention of the POSIX call
// of the same name (-1 and errno on failure); `pause` waits the given
// milliseconds between retries.
#include <sys/types.h>

#include <functional>

namespace velmaro {

struct FileCalls {
  std::function<int(int dirfd, const char* name, int flags, mode_t mode)> openat;
  std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
  std::function<ssize_t(int fd, void* data, std::size_t size)> read;
  std::function<int(int fd)> fsync;
  std::function<int(int fd, mode_t mode)> fchmod;
  std::function<int(int fd)> close;
  std::function<int(int fromDir, const char* from, int toDir, const char* to)> renameat;
  std::function<int(int dirfd, const char* name, int flags)> unlinkat;
  std::function<void(int milliseconds)> pause;
};

// The calls in use; the real system's unless a test swapped them.
const FileCalls& fileCalls();
// The real system's calls, for a test's replacement to fall back on.
const FileCalls& systemFileCalls();

// Puts `calls` in use for its lifetime (tests only; not thread-safe).
class ScopedFileCalls {
 public:
  explicit ScopedFileCalls(FileCalls calls);
  ~ScopedFileCalls();
  ScopedFileCalls(const ScopedFileCalls&) = delete;
  ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

 private:
  const FileCalls* previous_;
  FileCalls calls_;
};

}  // namespace velmaro
