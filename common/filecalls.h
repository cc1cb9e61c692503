#pragma once
// The system calls through which common/ reads and replaces files. They are
// gathered here so that tests can put a failing device under a save (a
// rename that is refused or busy, a close that fails, a disk that returns
// other bytes than were written) and check what is left on disk.
//
// Every member has the meaning and the error convention of the POSIX call
// of the same name (-1 and errno on failure); `pause` waits the given
// milliseconds between retries, and `readFolder` reads a folder's names
// (below).
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string_view>

namespace velmaro {

// What an entry of a folder is, as far as the file system tells while it
// lists the folder (many do; others answer Unknown, and then only a look at
// the entry itself tells).
enum class EntryKind : unsigned char { Unknown, File, Folder, Link, Other };

// One name read from a folder. The name is valid during the call it is
// passed to only.
struct FolderEntry {
  std::string_view name;
  EntryKind kind = EntryKind::Unknown;
};

using EntryVisitor = std::function<void(const FolderEntry& entry)>;

struct FileCalls {
  std::function<int(int dirfd, const char* name, int flags, mode_t mode)> openat;
  std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
  std::function<ssize_t(int fd, void* data, std::size_t size)> read;
  std::function<int(int fd)> fsync;
  std::function<int(int fd, mode_t mode)> fchmod;
  std::function<int(int fd)> close;
  std::function<int(int fromDir, const char* from, int toDir, const char* to)> renameat;
  std::function<int(int fromDir, const char* from, int toDir, const char* to, unsigned flags)> renameat2;
  std::function<int(int dirfd, const char* name, int flags)> unlinkat;
  std::function<int(int dirfd, const char* name, struct stat* st, int flags)> fstatat;
  std::function<void(int milliseconds)> pause;
  // Passes every name of the folder open as `folderFd` ("." and ".." left
  // out) to `each`, in the order the file system gives them. The names are
  // read through a descriptor of their own, opened afresh from `folderFd`,
  // so that every reading starts at the first name whatever the file system
  // makes of a rewind (a share mounted through smbnetfs gives no names after
  // one). 0 when the whole folder was read; -1 and errno when it could not
  // be, and then the names passed so far are not the whole folder.
  std::function<int(int folderFd, const EntryVisitor& each)> readFolder;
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
