/*
 * Converts Windows-1251 text to UTF-8, writes it into the cache folder and hands back the path of
 * the copy. A failure comes back in the status, with the path left unset.
 */
#include "platform/viewcopy.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "platform/folders.h"

namespace platform {

namespace fs = std::filesystem;
using namespace velmaro::literals;

velmaro::Result<fs::path> writeViewingCopy(std::string_view cp1251, const fs::path& name) {
  velmaro::Result<fs::path> result;
  // A path ending in a slash, such as "a/", has no file name part.
  if (name.filename().empty()) {
    result.status = velmaro::Status::failure("Нет имени файла"_w);
    return result;
  }
  const fs::path folder = cacheFolder();
  std::error_code ec;
  // The error code is not read: if the parent is still missing, mkdir() below fails and its errno
  // makes the message.
  fs::create_directories(folder.parent_path(), ec);
  // Reports name students and their answers: the copies are the user's
  // alone.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    result.status = velmaro::Status::failure("Не удалось создать папку "_w + velmaro::pathTo1251(folder) +
                                             ": " + velmaro::toCp1251(std::strerror(errno)));
    return result;
  }
  const fs::path copy = folder / name.filename();
  result.status = velmaro::writeFileAtomic(copy, velmaro::toUtf8(cp1251));
  if (result.status) result.value = copy;
  return result;
}

}  // namespace platform
