#include "setup/program.h"

#include "setup/resources.h"

namespace setup {

// The wizard's way from window to window. Every window exists from the
// start; only the welcome window is shown.
Program::Program() {
  Form1.onStartInstall = [this] {
    Form2.LoadLicenceText(resource(1));
    Form2.showModal();
  };
  // Already shown, the folder window only comes to the front.
  Form2.onAccept = [this] { Form3.showForm(); };
  Form3.onInstalled = [this] { Form1.installationCompleted(); };
}

std::unique_ptr<ui::Program> createProgram() { return std::make_unique<Program>(); }

}  // namespace setup
