/*
 * Looks up by name what is linked into the player: one table, extended by generated rows, serves
 * both the lookup behind `start` and the list of names its error message shows, so the two cannot
 * disagree.
 */
#include "tools/scenario/programs.h"

#include "tests/testform/testform.h"
// The suite's programs built here (made by tools/scenario/CMakeLists.txt).
#include "program_includes.inc"
#ifdef VELMARO_HAS_SETUP
#include "setup/resources.h"
#endif

namespace scenario {

namespace {
struct Entry {
  const char* name;
  ui::ProgramFactory create;
};

const Entry kPrograms[] = {
    {"testform", &testform::createProgram},
#include "program_entries.inc"
};
}  // namespace

ui::ProgramFactory findProgram(const std::string& name) {
  for (const auto& e : kPrograms)
    if (name == e.name) return e.create;
  return nullptr;
}

// Without VELMARO_HAS_SETUP neither parameter is read, hence the attributes, and every name gets
// an empty view.
std::string_view carriedData([[maybe_unused]] const std::string& name, [[maybe_unused]] int number) {
#ifdef VELMARO_HAS_SETUP
  if (name == "setup") return setup::resource(number);
#endif
  return {};
}

std::string programNames() {
  std::string out;
  for (const auto& e : kPrograms) out += (out.empty() ? "" : ", ") + std::string(e.name);
  return out;
}

}  // namespace scenario
