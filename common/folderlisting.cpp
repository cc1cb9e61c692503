/*
 * Reads an open folder through the replaceable file calls and reports a failed reading as text
 * plus error number.
 */
#include "common/folderlisting.h"

#include <cerrno>
#include <cstring>

#include "common/cp1251.h"
#include "common/textfile.h"

namespace velmaro {

Status listFolder(int folderFd, const std::filesystem::path& path, const EntryVisitor& each) {
  if (fileCalls().readFolder(folderFd, each) == 0) return {};
  // Copied at once, since building the message may change errno.
  const int err = errno;
  return Status::failure(
      "Не удалось прочитать папку "_w + pathTo1251(path) + ": " + toCp1251(std::strerror(err)), err);
}

}  // namespace velmaro
