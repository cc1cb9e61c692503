/*
 * Joins the two windows: N5 opens the password window, and its onUnlock enables the locked menu
 * items of the roster window.
 */
#include "roster/program.h"

namespace roster {

void Program::connect() {
  roster.N5.onClick = [this] { password.ask(); };
  password.onUnlock = [this] { roster.unlock(); };
}

void Program::start() { roster.FormCreate(); }

std::unique_ptr<ui::Program> createProgram() { return ui::makeProgram<Program>(); }

}  // namespace roster
