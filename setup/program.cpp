#include "setup/program.h"

#include <filesystem>
#include <system_error>

#include "common/textfile.h"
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

// The folder the installer starts in is its distribution, the source of
// every installation of this run (the folder browser moves the current
// folder later). Nothing else starts before the run: the welcome window,
// created first, is the main window the run shows.
void Program::start() {
  std::error_code ec;
  target.setSourceFolder(velmaro::pathTo1251(std::filesystem::current_path(ec)));
}

std::unique_ptr<ui::Program> createProgram() { return ui::makeProgram<Program>(); }

}  // namespace setup
