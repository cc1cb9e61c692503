#pragma once
// Drop boxes for tests: a report folder of the teacher's (root here), group
// "teachers", mode 3733, where students may create files but not list the
// folder or read each other's; and a way to act as a student. Root only.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace velmaro::testing {

inline constexpr uid_t kStudent = 65534, kOtherStudent = 65533;
inline constexpr gid_t kStudents = 65534, kTeachers = 4242;

// Makes `folder` a drop box; false when it cannot.
inline bool makeDropBox(const std::filesystem::path& folder) {
  return ::mkdir(folder.c_str(), 0700) == 0 && ::chown(folder.c_str(), 0, kTeachers) == 0 &&
         ::chmod(folder.c_str(), 03733) == 0;
}

// Runs `steps` in a child process as the user `uid` of the group
// kStudents; gives what it returned (0 for all well), 100 for a child that
// could not become that user, 101 for one that did not end by itself.
template <class Steps>
int asStudent(uid_t uid, Steps steps) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kStudents) != 0 || ::setuid(uid) != 0) ::_exit(100);
    ::_exit(steps());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

}  // namespace velmaro::testing
