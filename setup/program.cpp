#include "setup/program.h"

#include "setup/defaults.h"
#include "setup/resources.h"

namespace setup {

// The wizard's way from window to window. Every window exists from the
// start; only the welcome window is shown.
void Program::connect() {
  welcome.onStartInstall = [this] {
    licence.LoadLicenceText(resource(1));
    licence.showModal();
  };
  // Already shown, the folder window only comes to the front.
  licence.onAccept = [this] { target.showForm(); };
  target.onInstalled = [this](const std::string& folder) { welcome.installationCompleted(folder); };
}

// The distribution is fixed at the start, the source of every installation
// of this run (the folder browser moves the current folder later). Nothing
// else starts before the run: the welcome window, created first, is the
// main window the run shows.
void Program::start() { target.setSourceFolder(distributionFolder()); }

std::unique_ptr<ui::Program> createProgram() { return ui::makeProgram<Program>(); }

}  // namespace setup
