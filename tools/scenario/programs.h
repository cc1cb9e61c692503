#pragma once
#include <string>

#include "ui/program.h"

namespace scenario {

// The programs a script can start, by the name `start` gives; null for an
// unknown name.
ui::ProgramFactory findProgram(const std::string& name);
// Names of the programs built into this player, for messages.
std::string programNames();

}  // namespace scenario
