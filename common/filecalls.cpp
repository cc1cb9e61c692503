/*
 * Supplies the file system calls used for reading and replacing files, and lets another set take
 * their place for a while. fileCalls() returns the set that `current` points to, or the system's
 * when it is null. Each ScopedFileCalls remembers the set before it and puts it back, so nested
 * scopes must end in the reverse order of their creation. The pointer is shared by all threads
 * without a lock.
 */
#include "common/filecalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace velmaro {
namespace {

EntryKind kindOf(unsigned char type) {
  switch (type) {
    // Unknown is kept apart from Other: it means the file system did not say, whereas Other is a
    // definite answer such as a pipe, socket or device.
    case DT_UNKNOWN:
      return EntryKind::Unknown;
    case DT_REG:
      return EntryKind::File;
    case DT_DIR:
      return EntryKind::Folder;
    case DT_LNK:
      return EntryKind::Link;
    default:
      return EntryKind::Other;
  }
}

int readFolderAfresh(int folderFd, const EntryVisitor& each) {
  // Opening "." creates a new open file description with its own position. A dup would share the
  // position of folderFd, so an earlier listing would affect this one.
  const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    // fdopendir takes over the descriptor only on success, so here it must still be closed. errno
    // is saved first because close may change it.
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  int err = 0;
  for (;;) {
    // readdir answers the end of the folder and a failure alike; errno
    // tells them apart.
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (!entry) {
      err = errno;
      break;
    }
    const char* name = entry->d_name;
    // Drops exactly "." and ".."; other names that begin with a dot are passed on.
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
    each(FolderEntry{std::string_view(name), kindOf(entry->d_type)});
  }
  ::closedir(dir);
  if (err == 0) return 0;
  // Set again after closedir, which may have overwritten the error of readdir.
  errno = err;
  return -1;
}

FileCalls makeSystemCalls() {
  FileCalls c;
  c.openat = [](int dirfd, const char* name, int flags, mode_t mode) {
    return ::openat(dirfd, name, flags, mode);
  };
  c.write = [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); };
  c.read = [](int fd, void* data, std::size_t size) { return ::read(fd, data, size); };
  c.fsync = [](int fd) { return ::fsync(fd); };
  c.fchmod = [](int fd, mode_t mode) { return ::fchmod(fd, mode); };
  c.close = [](int fd) { return ::close(fd); };
  c.renameat = [](int fromDir, const char* from, int toDir, const char* to) {
    return ::renameat(fromDir, from, toDir, to);
  };
  c.renameat2 = [](int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    return ::renameat2(fromDir, from, toDir, to, flags);
  };
  c.unlinkat = [](int dirfd, const char* name, int flags) { return ::unlinkat(dirfd, name, flags); };
  c.fstatat = [](int dirfd, const char* name, struct stat* st, int flags) {
    return ::fstatat(dirfd, name, st, flags);
  };
  c.pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  c.readFolder = readFolderAfresh;
  return c;
}

const FileCalls* current = nullptr;

}  // namespace

const FileCalls& systemFileCalls() {
  // Built at first use, so it is ready even for a caller that runs during static initialisation.
  static const FileCalls calls = makeSystemCalls();
  return calls;
}

const FileCalls& fileCalls() { return current ? *current : systemFileCalls(); }

// previous_ is taken before `current` changes, so the destructor can go back to it.
ScopedFileCalls::ScopedFileCalls(FileCalls calls) : previous_(current), calls_(std::move(calls)) {
  // Members a test leaves unset are the system's.
  const FileCalls& sys = systemFileCalls();
  if (!calls_.openat) calls_.openat = sys.openat;
  if (!calls_.write) calls_.write = sys.write;
  if (!calls_.read) calls_.read = sys.read;
  if (!calls_.fsync) calls_.fsync = sys.fsync;
  if (!calls_.fchmod) calls_.fchmod = sys.fchmod;
  if (!calls_.close) calls_.close = sys.close;
  if (!calls_.renameat) calls_.renameat = sys.renameat;
  if (!calls_.renameat2) calls_.renameat2 = sys.renameat2;
  if (!calls_.unlinkat) calls_.unlinkat = sys.unlinkat;
  if (!calls_.fstatat) calls_.fstatat = sys.fstatat;
  if (!calls_.pause) calls_.pause = sys.pause;
  if (!calls_.readFolder) calls_.readFolder = sys.readFolder;
  // Done last, when every member is callable. The pointer leads into this object, which is why the
  // class cannot be copied.
  current = &calls_;
}

ScopedFileCalls::~ScopedFileCalls() { current = previous_; }

}  // namespace velmaro
