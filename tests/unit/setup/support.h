#pragma once
// Helpers of the installer's tests: a scratch home folder with a source
// folder (manual and test library) beside it, and stand-in programs.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "setup/install.h"
#include "tests/unit/common/support.h"

namespace setup::testing {

using velmaro::testing::ScratchDir;
using velmaro::testing::slurp;
using velmaro::testing::spit;

// The home folder of the test is the scratch folder, so the launchers go
// there; the XDG variables are unset so the defaults are used.
class ScratchHome {
 public:
  ScratchHome() {
    const char* h = std::getenv("HOME");
    oldHome_ = h ? h : "";
    setenv("HOME", dir_.path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
  }
  ~ScratchHome() { setenv("HOME", oldHome_.c_str(), 1); }
  const std::filesystem::path& path() const { return dir_.path(); }
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

 private:
  ScratchDir dir_;
  std::string oldHome_;
};

// Stand-ins for the three programs: distinct bytes, zeros included.
inline std::map<int, std::string> standInPrograms() {
  return {{2, std::string("\x7f"
                          "ELF trainer\0\x01\x02",
                          16)},
          {3, std::string("\x7f"
                          "ELF roster\0\xff",
                          13)},
          {4, std::string(70000, 'g') + std::string("\0end", 4)}};
}

inline Payload payloadOf(const std::map<int, std::string>& programs) {
  return [&programs](int n) -> std::string_view {
    auto it = programs.find(n);
    return it == programs.end() ? std::string_view() : std::string_view(it->second);
  };
}

inline std::string t1251(const std::filesystem::path& p) { return velmaro::pathTo1251(p); }

}  // namespace setup::testing
