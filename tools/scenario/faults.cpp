#include "tools/scenario/faults.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

namespace scenario {

namespace {

bool exists(int dir, const char* name) {
  struct stat st {};
  return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

int errorNamed(const std::string& name) {
  if (name == "EPERM") return EPERM;
  if (name == "EEXIST") return EEXIST;
  if (name == "EACCES") return EACCES;
  return 0;
}

}  // namespace

std::optional<velmaro::FileCalls> faultCalls(const std::vector<std::string>& words, std::string& error) {
  if (words.size() == 1 && words[0] == "none") return velmaro::systemFileCalls();
  velmaro::FileCalls calls = velmaro::systemFileCalls();
  calls.pause = [](int) {};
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
  error = "usage: fault rename-over EPERM|EEXIST|EACCES, fault busy N|always or fault none";
  return std::nullopt;
}

}  // namespace scenario
