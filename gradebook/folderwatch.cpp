/*
 * Joins two signs of change in a folder: inotify events, drained without blocking, and the
 * modification time, compared with the one kept from the last look. Either sign is enough, so
 * without an inotify descriptor the time alone decides. The folder's descriptor is borrowed; only
 * the inotify one is closed here.
 */
#include "gradebook/folderwatch.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace gradebook {

namespace {

bool operator!=(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec || a.tv_nsec != b.tv_nsec;
}

}  // namespace

FolderWatch::FolderWatch(int folderFd, const std::filesystem::path& path) : folderFd_(folderFd) {
  events_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (events_ >= 0 && ::inotify_add_watch(events_, path.c_str(),
                                          IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                              IN_CLOSE_WRITE | IN_ONLYDIR) < 0) {
    ::close(events_);
    // With -1 changed() skips the events and the destructor closes nothing.
    events_ = -1;
  }
  struct stat st {};
  if (::fstat(folderFd_, &st) == 0) seen_ = st.st_mtim;
}

FolderWatch::~FolderWatch() {
  if (events_ >= 0) ::close(events_);
}

FolderWatch::FolderWatch(FolderWatch&& other) noexcept
    : folderFd_(std::exchange(other.folderFd_, -1)),
      events_(std::exchange(other.events_, -1)),
      seen_(other.seen_) {}

FolderWatch& FolderWatch::operator=(FolderWatch&& other) noexcept {
  if (this != &other) {
    if (events_ >= 0) ::close(events_);
    folderFd_ = std::exchange(other.folderFd_, -1);
    events_ = std::exchange(other.events_, -1);
    seen_ = other.seen_;
  }
  return *this;
}

bool FolderWatch::changed() {
  if (folderFd_ < 0) return false;
  bool changed = false;
  if (events_ >= 0) {
    // Reads until the queue is empty, or leftover events would report the same change again next
    // time.
    alignas(inotify_event) char buffer[4096];
    while (::read(events_, buffer, sizeof buffer) > 0) changed = true;
  }
  struct stat st {};
  if (::fstat(folderFd_, &st) == 0) {
    if (st.st_mtim != seen_) changed = true;
    seen_ = st.st_mtim;
    // A change within the same second as the time seen may not move a
    // coarse clock (a share's): such a folder is looked at once more.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // A folder modified at second 100 counts as changed while the clock reads 101, no longer at
    // 102.
    if (now.tv_sec - st.st_mtim.tv_sec < 2) changed = true;
  }
  return changed;
}

}  // namespace gradebook
