#pragma once
#include <string>
#include <string_view>

#include "ui/program.h"

namespace scenario {

// The programs a script can start, by the name `start` gives; null for an
// unknown name.
ui::ProgramFactory findProgram(const std::string& name);
// Data the program `name` carries inside itself by number (the installer's
// programs, for instance); empty when it carries nothing of that number.
std::string_view carriedData(const std::string& name, int number);
// Names of the programs built into this player, for messages.
std::string programNames();

}  // namespace scenario
