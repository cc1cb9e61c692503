#include "trainer/reportdeletion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/cp1251.h"
#include "common/filecalls.h"
#include "common/folderlisting.h"
#include "common/textfile.h"
#include "platform/trash.h"

namespace trainer {

namespace fs = std::filesystem;
using namespace velmaro::literals;

namespace {

bool isTxtName(std::string_view name) {
  return name.size() >= 4 && velmaro::upper1251(name.substr(name.size() - 4)) == ".TXT";
}

// The names of the folder's entries that end in ".txt", sorted bytewise.
// The whole listing is taken before anything is deleted, so entries moved
// away meanwhile cannot disturb it.
velmaro::Result<std::vector<std::string>> txtEntries(int folderFd, const fs::path& folderPath) {
  velmaro::Result<std::vector<std::string>> names;
  names.status = velmaro::listFolder(folderFd, folderPath, [&names](const velmaro::FolderEntry& entry) {
    if (isTxtName(entry.name)) names.value.emplace_back(entry.name);
  });
  if (!names) names.value.clear();
  std::sort(names.value.begin(), names.value.end());
  return names;
}

std::string logName(const std::string& name) { return velmaro::pathTo1251(fs::path(name)); }

std::string notEntered(const fs::path& folder, const std::string& why) {
  return "Папка не просмотрена: "_w + velmaro::pathTo1251(folder) + ": " + why;
}

// A folder whose names cannot be read is logged with the reason, and
// nothing in it is deleted. `depth`: how many folders down from the report
// folder this one lies.
void deleteIn(int folderFd, const fs::path& folderPath, int depth, std::vector<std::string>& log) {
  const velmaro::Result<std::vector<std::string>> listed = txtEntries(folderFd, folderPath);
  if (!listed) {
    log.push_back(listed.status.error());
    return;
  }
  const velmaro::FileCalls& calls = velmaro::fileCalls();
  for (const std::string& name : listed.value) {
    struct stat st {};
    const bool isFolder =
        calls.fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
    if (!isFolder) {
      const velmaro::Status discarded = platform::discardEntry(folderFd, folderPath, name);
      log.push_back(discarded ? logName(name) : discarded.error());
      continue;
    }
    log.push_back(logName(name));
    if (name.front() == '.') continue;
    if (depth == kMaxReportFolderDepth) {
      log.push_back(notEntered(folderPath / name,
                               "вложена глубже "_w + std::to_string(kMaxReportFolderDepth) + " уровней"_w));
      continue;
    }
    // O_NOFOLLOW: should a link have taken the folder's place since, it is
    // not followed out of the report folder.
    const int sub = calls.openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (sub < 0) {
      log.push_back(notEntered(folderPath / name, velmaro::toCp1251(std::strerror(errno))));
      continue;
    }
    deleteIn(sub, folderPath / name, depth + 1, log);
    calls.close(sub);
  }
}

}  // namespace

std::vector<std::string> deleteReports(const fs::path& folder) {
  std::vector<std::string> log;
  const velmaro::FileCalls& calls = velmaro::fileCalls();
  const int fd = calls.openat(AT_FDCWD, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return log;
  std::error_code ec;
  const fs::path absolute = fs::absolute(folder, ec);
  deleteIn(fd, ec ? folder : absolute.lexically_normal(), 0, log);
  calls.close(fd);
  return log;
}

}  // namespace trainer
