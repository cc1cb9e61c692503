#pragma once
// Runs the velmaro-check program itself (or another command of the suite)
// in a folder of its own; the checker must leave the folder exactly as it
// found it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "common/textfile.h"

namespace checktest {

namespace fs = std::filesystem;

struct CheckRun {
  int exit = -1;
  long peakKb = 0;               // the program's peak resident memory
  std::vector<std::string> out;  // stdout lines (UTF-8)
  std::string err;               // stderr
};

// Every file below `dir` with its bytes: the checker must never change it.
inline std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> all;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(e.path(), dir).string();
    all[name] = e.is_regular_file() ? velmaro::readFileBytes(e.path()).value : std::string("<folder>");
  }
  return all;
}

// The program `bin` with ARGS... started in `dir` (HOME there too), without
// a shell.
// `environment`: NAME=VALUE settings added; `stdoutTo`: a file its output
// goes to instead of being kept (such as /dev/full).
inline CheckRun runProgram(const char* bin, const fs::path& dir, const std::vector<std::string>& args,
                           const std::vector<std::string>& environment = {}, const char* stdoutTo = nullptr) {
  const fs::path outFile = fs::temp_directory_path() / ("velmaro-check-out-" + std::to_string(::getpid()));
  const fs::path errFile = outFile.string() + ".err";
  CheckRun run;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    ::setenv("HOME", dir.c_str(), 1);
    for (const auto& setting : environment) ::putenv(const_cast<char*>(setting.c_str()));
    if (!std::freopen(stdoutTo ? stdoutTo : outFile.c_str(), "w", stdout) ||
        !std::freopen(errFile.c_str(), "w", stderr))
      ::_exit(127);
    std::vector<char*> argv{const_cast<char*>(bin)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(bin, argv.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  run.peakKb = usage.ru_maxrss;
  run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = velmaro::splitLines(velmaro::readFileBytes(outFile).value);
  run.err = velmaro::readFileBytes(errFile).value;
  fs::remove(outFile);
  fs::remove(errFile);
  return run;
}

// velmaro-check ARGS... in `dir`; it must leave the folder as it found it.
inline CheckRun runChecker(const fs::path& dir, const std::vector<std::string>& args) {
  const auto before = snapshot(dir);
  const CheckRun run = runProgram(VELMARO_CHECK_BIN, dir, args);
  EXPECT_EQ(snapshot(dir), before) << "the checker changed its folder";
  return run;
}

// A fresh folder for one test.
inline fs::path freshFolder() {
  const fs::path dir =
      fs::temp_directory_path() / ("velmaro-check-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Three questions: two with four answers, one with a typed answer.
inline std::vector<std::string> goodTest() {
  return {"1",     "2",       "3",       "20",    "Проба", "Сколько будет 2+2?",
          "3",     "4",       "5",       "22",    "2",     "Столица Франции?",
          "",      "",        "",        "",      "Париж", "Какого цвета небо?",
          "синее", "зелёное", "красное", "белое", "1"};
}

// Writes UTF-8 lines as a Windows-1251 test file with CR LF.
inline void writeTest(const fs::path& file, const std::vector<std::string>& utf8) {
  std::vector<std::string> lines;
  for (const auto& l : utf8) lines.push_back(velmaro::toCp1251(l));
  ASSERT_TRUE(velmaro::writeLines(file, lines).ok());
}

}  // namespace checktest
