#include "gradebook/program.h"

namespace gradebook {

// The journal's start-up runs from the event loop, after these connections.
Program::Program() {
  Form1.onAnalysis = [this](const std::vector<ErrorTally>& tallies) { Form2.showTallies(tallies); };
  Form1.onShowAnalysis = [this] { Form2.showModal(); };
  Form1.onPasswordAsked = [this] { Form3.showModal(); };
  Form3.onUnlock = [this] { Form1.unlock(); };
}

std::unique_ptr<ui::Program> createProgram() { return std::make_unique<Program>(); }

}  // namespace gradebook
