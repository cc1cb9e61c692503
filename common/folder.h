#pragma once
// Files read through a folder's descriptor: the folder is opened once, and
// every later open is relative to it, follows no link in any part of the
// name, never blocks on a pipe or device, takes regular files only and reads
// at most a bound. Whatever is put in the folder's place or under a name
// afterwards cannot lead a reader outside the folder or stall it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace velmaro {

enum class ReadFailure {
  None,
  Missing,   // nothing under the name
  NotAFile,  // a folder, link, pipe or device under the name
  TooLarge,  // more bytes than the bound
  Failed,    // any other error of the system (errnum says which)
};

struct FileBytes {
  std::string bytes;
  ReadFailure failure = ReadFailure::None;
  int errnum = 0;          // the system's error number of the failure
  std::uint64_t size = 0;  // the file's size when it was found too large
  bool ok() const { return failure == ReadFailure::None; }
};

// Reads the open descriptor `fd` from its start: a regular file of at most
// `limit` bytes, whole. The descriptor stays open.
FileBytes readOpenFile(int fd, std::size_t limit);
// The same into `into`, whose room is used again (a reader of many files
// keeps one).
void readOpenFile(int fd, std::size_t limit, FileBytes& into);

// Opens `relative` (a name, or names joined by "/", inside the folder open
// as `folderFd`) with no link followed anywhere on the way, non-blocking and
// read-only. Returns the descriptor, or -1 with errno set (ELOOP for a link,
// ENOTDIR for a link or file where a folder should be).
int openBeneath(int folderFd, const std::filesystem::path& relative, int flags);

// openBeneath for reading, then readOpenFile.
FileBytes readBeneath(int folderFd, const std::filesystem::path& relative, std::size_t limit);
// readBeneath of one entry `name` of the folder (no "/" in it) into `into`,
// whose room is used again: one open of the name, no link followed.
void readNameBeside(int folderFd, std::string_view name, std::size_t limit, FileBytes& into);

// The reason of a failed read in the words of the error box (Windows-1251):
// "Не удалось прочитать файл PATH: why".
std::string readFailureText(const FileBytes& read, const std::filesystem::path& path);

// A folder held open by its descriptor for the lifetime of the object.
class OpenFolder {
 public:
  OpenFolder() = default;
  // Opens `path` (links on the way to it are followed: this is the moment
  // the folder is chosen). valid() tells whether it could be opened; an
  // empty path is no folder.
  explicit OpenFolder(const std::filesystem::path& path);
  ~OpenFolder();
  OpenFolder(OpenFolder&& other) noexcept;
  OpenFolder& operator=(OpenFolder&& other) noexcept;
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  bool valid() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  int fd_ = -1;
  std::filesystem::path path_;
};

}  // namespace velmaro
