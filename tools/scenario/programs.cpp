#include "tools/scenario/programs.h"

#include "tests/testform/testform.h"
#ifdef VELMARO_HAS_TRAINER
#include "trainer/program.h"
#endif
#ifdef VELMARO_HAS_GRADEBOOK
#include "gradebook/program.h"
#endif
#ifdef VELMARO_HAS_ROSTER
#include "roster/program.h"
#endif
#ifdef VELMARO_HAS_SETUP
#include "setup/program.h"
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
#ifdef VELMARO_HAS_TRAINER
    {"trainer", &trainer::createProgram},
#endif
#ifdef VELMARO_HAS_GRADEBOOK
    {"gradebook", &gradebook::createProgram},
#endif
#ifdef VELMARO_HAS_ROSTER
    {"roster", &roster::createProgram},
#endif
#ifdef VELMARO_HAS_SETUP
    {"setup", &setup::createProgram},
#endif
};
}  // namespace

ui::ProgramFactory findProgram(const std::string& name) {
  for (const auto& e : kPrograms)
    if (name == e.name) return e.create;
  return nullptr;
}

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
