#pragma once
// Runs velmaro-convert itself in a folder, and reads the tests it writes.
#include <string>
#include <vector>

#include "tests/unit/check/run_checker.h"

namespace converttest {

using checktest::CheckRun;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

inline CheckRun runConvert(const fs::path& dir, const Lines& args) {
  return checktest::runProgram(VELMARO_CONVERT_BIN, dir, args);
}

// A test file written in Windows-1251 with CR LF after every line, as UTF-8
// lines; fails the test when the file is in another form.
inline Lines testLines(const fs::path& file) {
  const auto bytes = velmaro::readFileBytes(file);
  EXPECT_TRUE(bytes.ok()) << file;
  const Lines lines = velmaro::splitLines(bytes.value);
  EXPECT_EQ(velmaro::joinLines(lines), bytes.value) << file << ": every line ends with CR LF";
  Lines utf8;
  for (const auto& l : lines) utf8.push_back(velmaro::toUtf8(l));
  return utf8;
}

inline void writeUtf8(const fs::path& file, const std::string& bytes) {
  ASSERT_TRUE(velmaro::writeFileAtomic(file, bytes).ok());
}

// The written test passes the checker without an error.
inline void expectChecksClean(const fs::path& dir, const std::string& test) {
  const CheckRun check = checktest::runChecker(dir, {test});
  EXPECT_EQ(check.exit, 0) << test << ": " << (check.out.empty() ? "" : check.out.front());
}

}  // namespace converttest
