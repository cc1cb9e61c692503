#include "roster/program.h"

namespace roster {

// Every window exists and is connected before the main window's start-up.
Program::Program() {
  Form1.onPasswordRead = [this](const std::string& parol) { Form2.parol = parol; };
  Form1.N5.onClick = [this] { Form2.ask(); };
  Form2.onUnlock = [this] { Form1.unlock(); };
  Form1.FormCreate();
}

std::unique_ptr<ui::Program> createProgram() { return std::make_unique<Program>(); }

}  // namespace roster
