#include "gradebook/program.h"

namespace gradebook {

Program::Program() {
  Form1.attach(&Form2, &Form3);
  Form3.onUnlock = [this] { Form1.unlock(); };
}

std::unique_ptr<ui::Program> createProgram() { return std::make_unique<Program>(); }

}  // namespace gradebook
