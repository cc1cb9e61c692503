/*
 * Copies a folder tree in two passes over it: the first adds up the file sizes, the second copies
 * and reports progress against that sum. A Copier carries the running counts from file to file.
 * Errors on single items are dropped, and the walk continues with the next one.
 */
#include "setup/library.h"

#include <cstdio>
#include <system_error>

namespace setup {

namespace fs = std::filesystem;

namespace {

struct Copier {
  const CopyProgress& progress;
  std::uintmax_t total = 0;
  std::uintmax_t done = 0;
  std::uintmax_t sinceReport = 0;

  void report() {
    sinceReport = 0;
    if (progress) progress(done, total);
  }

  void copyFile(const fs::path& from, const fs::path& to) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) return;
    std::FILE* out = std::fopen(to.c_str(), "wb");
    if (out) {
      char buffer[1 << 16];
      std::size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        if (std::fwrite(buffer, 1, n, out) != n) break;
        // Only bytes handed on successfully are counted, so files that were passed over leave the
        // final count below the total.
        done += n;
        sinceReport += n;
        if (sinceReport >= (1u << 20)) report();
      }
      // Closing comes before setting the time, because it flushes buffered data and that write
      // would change the modification time again.
      std::fclose(out);
      std::error_code ec;
      fs::last_write_time(to, fs::last_write_time(from, ec), ec);
    }
    std::fclose(in);
    report();
  }
};

// The size of every regular file below `folder`, links not followed.
std::uintmax_t bytesBelow(const fs::path& folder) {
  std::uintmax_t total = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code e;
    // is_regular_file follows links, so the second test is needed to keep a linked file out of the
    // sum; the copy recreates links without copying their bytes.
    if (it->is_regular_file(e) && !it->is_symlink(e)) total += it->file_size(e);
  }
  return total;
}

}  // namespace

void CopyTestLibrary(const fs::path& library, const fs::path& intoFolder, const CopyProgress& progress) {
  std::error_code ec;
  if (!fs::is_directory(library, ec)) return;
  const fs::path top = intoFolder / library.filename();
  // Makes one level only, so intoFolder must exist already. A folder left there under this name is
  // accepted and filled.
  fs::create_directory(top, ec);
  if (!fs::is_directory(top, ec)) return;

  Copier copier{progress};
  copier.total = bytesBelow(library);
  copier.report();
  for (fs::recursive_directory_iterator it(library, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code e;
    // Lexically: resolving the path would follow the link it may be.
    const fs::path to = top / it->path().lexically_relative(library);
    const fs::file_status st = it->symlink_status(e);
    if (e) continue;
    if (fs::is_symlink(st)) {
      // The link's text is copied unchanged, so a relative link between two items of the library
      // leads to the copies.
      const fs::path target = fs::read_symlink(it->path(), e);
      if (!e) fs::create_symlink(target, to, e);
    } else if (fs::is_directory(st)) {
      // A folder that cannot be made is passed over with what it holds.
      if (!fs::create_directory(to, e) && !fs::is_directory(to, e)) it.disable_recursion_pending();
    } else if (fs::is_regular_file(st)) {
      copier.copyFile(it->path(), to);
    }
  }
}

}  // namespace setup
