#include "common/textfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include "common/cp1251.h"

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
#define VELMARO_HAVE_FSYNC 1
#endif

namespace velmaro {
namespace fs = std::filesystem;

namespace {

std::string reason(int err) { return std::strerror(err); }

Status fail(std::string_view what, const fs::path& path, const std::string& why, int code = 0) {
  return Status::failure(std::string(what) + " " + pathTo1251(path) + ": " + why, code);
}

const std::string& cannotWrite() {
  static const std::string text = "Не удалось записать файл"_w;
  return text;
}

std::string randomTail() {
  static std::mt19937_64 engine{std::random_device{}()};
  static const char digits[] = "0123456789abcdef";
  std::string tail;
  auto v = engine();
  for (int i = 0; i < 10; ++i, v >>= 4) tail += digits[v & 15];
  return tail;
}

// Flushes a written file to the disk; false when the disk refused.
bool flushToDisk(std::FILE* f) {
  if (std::fflush(f) != 0) return false;
#ifdef VELMARO_HAVE_FSYNC
  if (::fsync(::fileno(f)) != 0) return false;
#endif
  return true;
}

// Makes a finished rename durable too; a folder that cannot be synced (some
// network file systems) leaves the rename done, so failures are ignored.
void flushFolder([[maybe_unused]] const fs::path& folder) {
#ifdef VELMARO_HAVE_FSYNC
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#endif
}

}  // namespace

fs::path pathFrom1251(std::string_view name) {
  std::string utf8 = toUtf8(name);
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string pathTo1251(const fs::path& path) {
  std::u8string utf8 = path.u8string();
  return toCp1251(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

std::vector<std::string> splitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  forEachLine(bytes, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string out;
  out.reserve(size);
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

Result<std::string> readFileBytes(const fs::path& path) {
  Result<std::string> result;
  const std::string cannotRead = "Не удалось прочитать файл"_w;
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    result.status = fail(cannotRead, path, reason(errno));
    return result;
  }
  char buffer[1 << 15];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) result.value.append(buffer, n);
  int err = std::ferror(f) ? (errno != 0 ? errno : EIO) : 0;
  std::fclose(f);
  if (err != 0) {
    result.value.clear();
    result.status = fail(cannotRead, path, reason(err));
  }
  return result;
}

Result<std::vector<std::string>> readLines(const fs::path& path) {
  auto bytes = readFileBytes(path);
  Result<std::vector<std::string>> result;
  result.status = bytes.status;
  if (bytes.ok()) result.value = splitLines(bytes.value);
  return result;
}

Result<fs::path> createTemporaryBeside(const fs::path& path) {
  Result<fs::path> result;
  int err = 0;
  for (int attempt = 0; attempt < 50; ++attempt) {
    fs::path candidate = path;
    candidate += ".tmp" + randomTail();
    // "x": exclusive creation, so two writers never share a temporary file.
    std::FILE* f = std::fopen(candidate.c_str(), "wbx");
    if (f) {
      std::fclose(f);
      result.value = candidate;
      return result;
    }
    err = errno;
    if (err != EEXIST) break;
  }
  result.status = fail(cannotWrite(), path, reason(err), err);
  return result;
}

Status replaceWith(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(from, ignored);
    return fail(cannotWrite(), to, ec.message(), ec.value());
  }
  flushFolder(to.parent_path());
  return {};
}

Status writeFileAtomic(const fs::path& path, std::string_view bytes) {
  auto temp = createTemporaryBeside(path);
  if (!temp) return temp.status;

  std::error_code ec;
  auto old = fs::status(path, ec);
  if (!ec && fs::is_regular_file(old)) fs::permissions(temp.value, old.permissions(), ec);

  int err = 0;
  std::FILE* f = std::fopen(temp.value.c_str(), "wb");
  if (!f) {
    err = errno;
  } else {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) err = errno;
    if (err == 0 && !flushToDisk(f)) err = errno;
    if (std::fclose(f) != 0 && err == 0) err = errno;
  }
  if (err != 0) {
    fs::remove(temp.value, ec);
    return fail(cannotWrite(), path, reason(err), err);
  }
  return replaceWith(temp.value, path);
}

Status writeLines(const fs::path& path, const std::vector<std::string>& lines) {
  return writeFileAtomic(path, joinLines(lines));
}

}  // namespace velmaro
