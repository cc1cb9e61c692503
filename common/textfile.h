#pragma once
// Windows-1251 text files: whole files read into lines, lines written with
// CR LF after each one (the last included), and atomic replacement of files
// that other programs read.
//
// Line ends: CR LF and a lone LF end a line; a CR that is not followed by LF
// is an ordinary byte of the line. A missing end on the last line is
// accepted. Nothing is trimmed: a line is every byte up to its end.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/folder.h"
#include "common/status.h"

#ifndef VELMARO_MAX_READ_BYTES
#define VELMARO_MAX_READ_BYTES (64u << 20)
#endif

namespace velmaro {

// File names inside the programs are Windows-1251 text; the OS gets UTF-8.
std::filesystem::path pathFrom1251(std::string_view name);
std::string pathTo1251(const std::filesystem::path& path);

// Splits file bytes into lines by the rule above. "" gives no line, "a"
// gives one, "a\r\n" gives one, "a\r\n\r\n" gives "a" and "".
std::vector<std::string> splitLines(std::string_view bytes);
// Calls `f` with each line of `bytes` by the rule above, as views into
// `bytes` (no copies): the readers of many files use it.
template <class F>
void forEachLine(std::string_view bytes, F&& f) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = bytes.find('\n', start);
    if (lf == std::string_view::npos) {
      f(bytes.substr(start));
      return;
    }
    std::size_t end = lf;
    if (end > start && bytes[end - 1] == '\r') --end;
    f(bytes.substr(start, end - start));
    start = lf + 1;
  }
}
// Every line followed by CR LF.
std::string joinLines(const std::vector<std::string>& lines);

// What a reader takes from a file it did not write is bounded: a larger
// file is refused whole, never read into memory (a build setting).
inline constexpr std::size_t kMaxReadBytes = VELMARO_MAX_READ_BYTES;

// The whole file as bytes; fails when it cannot be opened or read, when it
// is not a regular file (a folder or a pipe in its place) or when it is
// larger than `limit`. A pipe or device never blocks the reader.
Result<std::string> readFileBytes(const std::filesystem::path& path, std::size_t limit = kMaxReadBytes);
// The same, with the kind of a failure for a caller that words it itself.
FileBytes readFileAt(const std::filesystem::path& path, std::size_t limit = kMaxReadBytes);
Result<std::vector<std::string>> readLines(const std::filesystem::path& path);
// For files that another computer replaces while this one reads them
// (config.cfg, uchzap.adm): a file found missing is looked for once more
// after a short pause before it counts as missing.
Result<std::string> readSharedFileBytes(const std::filesystem::path& path);

// How a save treats a symbolic link at the target's name.
enum class LinkRule {
  // The link is replaced by the new file (reports and their local copies:
  // a link planted in a shared folder is never written through).
  ReplaceLink,
  // The file the link leads to is replaced, in its own folder, and the link
  // stays (config.cfg and uchzap.adm shared through a link).
  KeepLink,
};

// Who may read a file that a save creates; a file it replaces keeps its
// own mode, and the umask narrows either.
enum class NewFileReaders {
  Everyone,       // 0666, the system's usual
  OwnerAndGroup,  // 0640: a report in a drop box, read by the folder's group
  OwnerOnly,      // 0600
};

// The kind of a failed save that callers tell apart: the file that was at
// the path is no longer there whole under its name. After a failure of no
// kind it is there as it was.
enum class SaveFailure { PreviousLost };

// Replaces `path` with `bytes` as one step, in a way that holds on network
// shares:
//  - the bytes go to a new file of the target's folder, created exclusively
//    under a short fixed-length name that never ends in .txt, and written,
//    flushed and closed through that one descriptor; the mode of the file
//    it replaces is given to it only after it is written;
//  - it is renamed over the target; a rename that meets a busy file is tried
//    again for about a second; where the file system refuses to rename over
//    an existing file, the old file is moved aside, the new one moved in and
//    the old one deleted (moved back when the new one cannot be moved in);
//  - the file is read back through a fresh open (whole up to 1 MiB, larger
//    ones by size); other bytes count as a failed save.
// On a failure before the new file is in place the old target is left as it
// was and the temporary file is removed. The folder need not be readable:
// a save works in a folder that may be written and entered but not listed.
Status writeFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                       LinkRule links = LinkRule::ReplaceLink,
                       NewFileReaders readers = NewFileReaders::Everyone);
Status writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                  LinkRule links = LinkRule::ReplaceLink, NewFileReaders readers = NewFileReaders::Everyone);

// A new, empty, exclusively created file beside `path` under a temporary
// name as above. For writers that must hand a file name to a library and
// then move the finished file into place. Fails when the folder cannot take
// a file.
Result<std::filesystem::path> createTemporaryBeside(const std::filesystem::path& path);
// Moves `from` (a file beside `to`) over `to` as the save above does, with
// the same retries and fallback; on failure removes `from` and reports why.
Status replaceWith(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace velmaro
