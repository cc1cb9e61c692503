#include "trainer/reportdeletion.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "platform/trash.h"

namespace trainer {

namespace fs = std::filesystem;

namespace {

bool isTxtName(const std::string& name) {
  return name.size() >= 4 && velmaro::upper1251(std::string_view(name).substr(name.size() - 4)) == ".TXT";
}

// The names of the folder's entries that end in ".txt", sorted bytewise.
// The whole listing is taken before anything is deleted, so entries moved
// away meanwhile cannot disturb it.
std::vector<std::string> txtEntries(int folderFd) {
  std::vector<std::string> names;
  const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return names;
  DIR* dir = ::fdopendir(listFd);
  if (!dir) {
    ::close(listFd);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != ".." && isTxtName(name)) names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::string logName(const std::string& name) { return velmaro::pathTo1251(fs::path(name)); }

void deleteIn(int folderFd, const fs::path& folderPath, std::vector<std::string>& log) {
  for (const std::string& name : txtEntries(folderFd)) {
    struct stat st {};
    const bool isFolder =
        ::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
    if (!isFolder) {
      const velmaro::Status discarded = platform::discardEntry(folderFd, folderPath, name);
      log.push_back(discarded ? logName(name) : discarded.error());
      continue;
    }
    log.push_back(logName(name));
    if (name.front() == '.') continue;
    // O_NOFOLLOW: should a link have taken the folder's place since, it is
    // not followed out of the report folder.
    const int sub = ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) continue;
    deleteIn(sub, folderPath / name, log);
    ::close(sub);
  }
}

}  // namespace

std::vector<std::string> deleteReports(const fs::path& folder) {
  std::vector<std::string> log;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return log;
  std::error_code ec;
  const fs::path absolute = fs::absolute(folder, ec);
  deleteIn(fd, ec ? folder : absolute.lexically_normal(), log);
  ::close(fd);
  return log;
}

}  // namespace trainer
