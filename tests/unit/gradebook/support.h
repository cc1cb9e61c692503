#pragma once
// Helpers of the grade journal's tests: the common scratch folder and raw
// file access, and the class folder that the scenario scripts use too.
#include <filesystem>
#include <string>

#include "tests/unit/common/support.h"

namespace gradebook::testing {

using velmaro::testing::ScratchDir;
using velmaro::testing::slurp;
using velmaro::testing::spit;

// The class folder of reports written by the Windows and the Linux trainer.
inline std::filesystem::path classFolder() {
  std::filesystem::path tests =
      std::filesystem::path(VELMARO_FIXTURES).parent_path().parent_path().parent_path();
  return tests / "scenarios" / "gradebook" / "prog" / "class7";
}

inline std::filesystem::path u8path(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace gradebook::testing
