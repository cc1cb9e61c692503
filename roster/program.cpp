#include "roster/program.h"

namespace roster {

Program::Program() { Form1.FormCreate(Form2); }

std::unique_ptr<ui::Program> createProgram() { return std::make_unique<Program>(); }

}  // namespace roster
