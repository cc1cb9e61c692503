/*
 * Turns the words of a fault line into a table of file calls that fail on purpose. faultCalls
 * handles file-size itself through the process limit and passes all other words to callsFor. There
 * a fresh copy of the system's calls gets some entries replaced by lambdas, which either set errno
 * and return -1 or go on to the call they replaced. As each table starts from the system's calls,
 * one fault does not carry over into the next table; the size limit belongs to the process and has
 * to be lifted separately.
 */
#include "tools/scenario/faults.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace scenario {

namespace {

// A symbolic link counts by itself, even when its target is gone, because a rename would replace
// the link and not what it points to.
bool exists(int dir, const char* name) {
  struct stat st {};
  return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// 0 stands for an unknown name, which the caller turns into a usage error.
int errorNamed(const std::string& name) {
  if (name == "EPERM") return EPERM;
  if (name == "EEXIST") return EEXIST;
  if (name == "EACCES") return EACCES;
  return 0;
}

// The last part of the path of the folder open as `fd`.
std::string folderName(int fd) {
  std::error_code ec;
  // The kernel shows each open descriptor as a link to its path. A path that ends in a slash has
  // no file name, so the last part then comes from its parent.
  const std::filesystem::path path =
      std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).lexically_normal();
  if (ec) return {};
  return path.has_filename() ? path.filename().native() : path.parent_path().filename().native();
}

// Sets the size limit of the files this process writes: `bytes`, or none.
bool limitFileSize(std::optional<rlim_t> bytes) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  // Only the soft limit moves. The hard one stays as it was, so a later call can raise the soft
  // limit again; a soft limit above the hard one would be refused, hence the min.
  limit.rlim_cur = bytes ? std::min(*bytes, limit.rlim_max) : limit.rlim_max;
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

std::optional<velmaro::FileCalls> callsFor(const std::vector<std::string>& words, std::string& error);

}  // namespace

std::optional<velmaro::FileCalls> faultCalls(const std::vector<std::string>& words, std::string& error) {
  if (words.size() == 2 && words[0] == "file-size") {
    std::size_t used = 0;
    unsigned long long bytes = 0;
    try {
      bytes = std::stoull(words[1], &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // The whole word must be digits that stoull consumed: "100k" stops at used = 3 with size 4 and
    // is refused.
    if (used == 0 || used != words[1].size() || !limitFileSize(static_cast<rlim_t>(bytes))) {
      error = "file-size takes a number of bytes";
      return std::nullopt;
    }
    velmaro::FileCalls calls = velmaro::systemFileCalls();
    calls.pause = [](int) {};
    return calls;
  }
  // Wrong words give no table, and the size limit set earlier then stays in force.
  auto calls = callsFor(words, error);
  // Every other fault lifts a size limit set before it.
  if (calls) limitFileSize(std::nullopt);
  return calls;
}

namespace {

std::optional<velmaro::FileCalls> callsFor(const std::vector<std::string>& words, std::string& error) {
  // Returned before pause is replaced, so "none" brings back real waiting too.
  if (words.size() == 1 && words[0] == "none") return velmaro::systemFileCalls();
  velmaro::FileCalls calls = velmaro::systemFileCalls();
  calls.pause = [](int) {};
  // Taken before renameat is replaced, so that the lambdas below reach the system's rename and not
  // themselves.
  const auto rename = calls.renameat;
  if (words.size() == 2 && words[0] == "rename-over") {
    const int err = errorNamed(words[1]);
    if (err == 0) {
      error = "rename-over takes EPERM, EEXIST or EACCES";
      return std::nullopt;
    }
    calls.renameat = [rename, err](int fromDir, const char* from, int toDir, const char* to) {
      if (exists(toDir, to)) {
        errno = err;
        return -1;
      }
      return rename(fromDir, from, toDir, to);
    };
    return calls;
  }
  if (words.size() == 2 && words[0] == "busy") {
    // Shared, so that copies of the table count down together. With "busy 2" it goes 2, 1, 0 and
    // the third rename passes; -1 never reaches 0, and a typed negative number is refused below.
    auto left = std::make_shared<long>(-1);  // -1: for good
    if (words[1] != "always") {
      try {
        std::size_t used = 0;
        *left = std::stol(words[1], &used);
        if (used != words[1].size() || *left < 0) throw std::invalid_argument(words[1]);
      } catch (const std::exception&) {
        error = "busy takes a count or always";
        return std::nullopt;
      }
    }
    calls.renameat = [rename, left](int fromDir, const char* from, int toDir, const char* to) {
      if (*left != 0) {
        if (*left > 0) --*left;
        errno = EBUSY;
        return -1;
      }
      return rename(fromDir, from, toDir, to);
    };
    return calls;
  }
  if (words.size() == 2 && words[0] == "list") {
    const std::string folder = words[1];
    calls.readFolder = [read = calls.readFolder, folder](int folderFd, const velmaro::EntryVisitor& each) {
      // The real reading comes first, so the visitor has seen the names before the failure; a
      // genuine error keeps its own code.
      const int rc = read(folderFd, each);
      if (rc != 0 || folderName(folderFd) != folder) return rc;
      errno = EIO;
      return -1;
    };
    return calls;
  }
  if (words.size() == 2 && words[0] == "delete") {
    const std::string entry = words[1];
    // The name is compared exactly as the call passes it. Renames test only the source, so moving
    // another entry onto this name still goes through.
    auto refused = [entry](const char* name) {
      if (entry != name) return false;
      errno = EBUSY;
      return true;
    };
    calls.unlinkat = [unlink = calls.unlinkat, refused](int dirfd, const char* name, int flags) {
      return refused(name) ? -1 : unlink(dirfd, name, flags);
    };
    calls.renameat = [rename, refused](int fromDir, const char* from, int toDir, const char* to) {
      return refused(from) ? -1 : rename(fromDir, from, toDir, to);
    };
    calls.renameat2 = [rename2 = calls.renameat2, refused](int fromDir, const char* from, int toDir,
                                                           const char* to, unsigned flags) {
      return refused(from) ? -1 : rename2(fromDir, from, toDir, to, flags);
    };
    return calls;
  }
  error =
      "usage: fault rename-over EPERM|EEXIST|EACCES, fault busy N|always, fault list FOLDER, fault delete "
      "NAME, fault file-size BYTES or fault none";
  return std::nullopt;
}

}  // namespace

}  // namespace scenario
