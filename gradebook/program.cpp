#include "gradebook/program.h"

namespace gradebook {

void Program::connect() {
  Form1.onAnalysis = [this](const std::vector<ErrorTally>& tallies) { Form2.showTallies(tallies); };
  Form1.onShowAnalysis = [this] { Form2.showModal(); };
  Form1.onPasswordAsked = [this] { Form3.showModal(); };
  Form3.onUnlock = [this] { Form1.unlock(); };
}

// The journal window posts its own start-up to the event loop.
void Program::start() {}

std::unique_ptr<ui::Program> createProgram() { return ui::makeProgram<Program>(); }

}  // namespace gradebook
