#pragma once
// Tells cheaply whether a folder may have changed since the last look: the
// kernel's change events where the file system delivers them (a local
// folder), and the folder's own modification time for the rest (network
// mounts deliver no events for other computers' writes). Never blocks.
#include <sys/types.h>
#include <time.h>
#include <filesystem>

namespace gradebook {

class FolderWatch {
 public:
  FolderWatch() = default;
  // Watches the folder open as `folderFd` (named `path` for the kernel's
  // events).
  FolderWatch(int folderFd, const std::filesystem::path& path);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  FolderWatch(FolderWatch&& other) noexcept;
  FolderWatch& operator=(FolderWatch&& other) noexcept;

  // True when an entry may have come or gone since the last call: an event
  // arrived, the folder's modification time moved, or it lies so close to
  // now that a change in the same tick of a coarse clock could hide behind
  // it.
  bool changed();

 private:
  int folderFd_ = -1;
  int events_ = -1;  // the inotify descriptor, or -1 where there is none
  timespec seen_{};  // the folder's modification time at the last look
};

}  // namespace gradebook
