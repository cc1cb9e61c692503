#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tools/scenario/player.h"

namespace {

struct Played {
  int rc;
  std::string out;
};

Played play(const std::string& script) {
  std::ostringstream out;
  scenario::Player player(scenario::parseScript(script), std::filesystem::temp_directory_path(), out);
  int rc = player.play();
  return {rc, out.str()};
}

// Once the main window has closed, a key press has no shown window to go
// to; the line says so instead of reading a form name it does not have.
TEST(ScenarioVerbs, KeyAfterTheLastWindowClosedIsAnError) {
  auto p = play("start testform\nclick CheckBox1\nclose\nkey a\n");
  EXPECT_EQ(p.rc, 1);
  EXPECT_NE(p.out.find("line 4: cannot type into TMain: it is not shown"), std::string::npos) << p.out;
}

}  // namespace
