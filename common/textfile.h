#pragma once
// Windows-1251 text files: whole files read into lines, lines written with
// CR LF after each one (the last included), and atomic replacement of files
// that other programs read.
//
// Line ends: CR LF and a lone LF end a line; a CR that is not followed by LF
// is an ordinary byte of the line. A missing end on the last line is
// accepted. Nothing is trimmed: a line is every byte up to its end.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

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

// The whole file as bytes; fails when it cannot be opened or read (a folder
// in the file's place included).
Result<std::string> readFileBytes(const std::filesystem::path& path);
Result<std::vector<std::string>> readLines(const std::filesystem::path& path);

// Replaces `path` with `bytes` as one step: the bytes go to a fresh file of
// the same folder (its name never ends in .txt), are flushed to the disk,
// and the file is renamed over the target. On failure the temporary file is
// removed and the old target, if any, is left exactly as it was. A new file
// keeps the permissions of the file it replaces.
Status writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);
Status writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// A new, empty, exclusively created file beside `path` whose name is the
// target's name followed by ".tmp" and a random tail (so it never ends in
// .txt). For writers that must hand a file name to a library and then move
// the finished file into place. Fails when the folder cannot take a file.
Result<std::filesystem::path> createTemporaryBeside(const std::filesystem::path& path);
// Renames `from` over `to`; on failure removes `from` and reports why.
Status replaceWith(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace velmaro
