#include "roster/program.h"

namespace roster {

void Program::connect() {
  Form1.onPasswordRead = [this](const std::string& parol) { Form2.parol = parol; };
  Form1.N5.onClick = [this] { Form2.ask(); };
  Form2.onUnlock = [this] { Form1.unlock(); };
}

void Program::start() { Form1.FormCreate(); }

std::unique_ptr<ui::Program> createProgram() { return ui::makeProgram<Program>(); }

}  // namespace roster
