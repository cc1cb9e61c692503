#include "setup/program.h"

#include "setup/resources.h"

namespace setup {

// The wizard's way from window to window. Every window exists from the
// start; only the welcome window is shown.
void Program::connect() {
  Form1.onStartInstall = [this] {
    Form2.LoadLicenceText(resource(1));
    Form2.showModal();
  };
  // Already shown, the folder window only comes to the front.
  Form2.onAccept = [this] { Form3.showForm(); };
  Form3.onInstalled = [this] { Form1.installationCompleted(); };
}

// The welcome window is shown by its creation; nothing else starts.
void Program::start() {}

std::unique_ptr<ui::Program> createProgram() { return ui::makeProgram<Program>(); }

}  // namespace setup
