#include "common/filecalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace velmaro {
namespace {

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
  c.unlinkat = [](int dirfd, const char* name, int flags) { return ::unlinkat(dirfd, name, flags); };
  c.pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  return c;
}

const FileCalls* current = nullptr;

}  // namespace

const FileCalls& systemFileCalls() {
  static const FileCalls calls = makeSystemCalls();
  return calls;
}

const FileCalls& fileCalls() { return current ? *current : systemFileCalls(); }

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
  if (!calls_.unlinkat) calls_.unlinkat = sys.unlinkat;
  if (!calls_.pause) calls_.pause = sys.pause;
  current = &calls_;
}

ScopedFileCalls::~ScopedFileCalls() { current = previous_; }

}  // namespace velmaro
