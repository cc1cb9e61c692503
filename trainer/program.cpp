#include "trainer/program.h"

namespace trainer {

// The settings window is locked first, as it was made; then the main
// window's start-up, which touches only itself and the program's state.
void Program::start() {
  settings.FormCreate();
  mainWindow.FormCreate();
}

void Program::connect() {
  // The settings window.
  mainWindow.N8.onClick = [this] { settings.showModal(); };
  settings.onAdminMode = [this] { mainWindow.enterAdminMode(); };
  settings.chooseFile = [this](bool emptyFirst) { return mainWindow.runChooser(emptyFirst); };
  settings.chooseFolder = [this] { mainWindow.runFolderChooser(); };
  settings.onPumpRequest = [this](PumpAction action, int interval) { mainWindow.request(action, interval); };
  mainWindow.onChooserFolderChange = [this] { settings.OpenDialog1FolderChange(); };
  // A hidden phrase in the password box opens its document through the pump.
  settings.onHiddenDocument = [this](int resource) { mainWindow.showHiddenDocument(resource); };

  // The Monitor.
  mainWindow.N39.onClick = [this] { monitor.showModal(); };
  monitor.chooseFile = [this](bool emptyFirst) { return mainWindow.runChooser(emptyFirst); };
  monitor.onPumpRequest = [this](PumpAction action, int interval) { mainWindow.request(action, interval); };
  mainWindow.onMonitorLoaded = [this](bool loaded) { monitor.showTest(loaded); };
  monitor.onTestChanged = [this] { mainWindow.timeLimitChanged(); };

  // Sign-in.
  mainWindow.onSignIn = [this] { signIn.showModal(); };
  signIn.onSignedIn = [this](const std::string& name, const std::string& group, bool fromRoster) {
    mainWindow.signedIn(name, group, fromRoster);
  };

  // The report text, held by the report window.
  mainWindow.N5.onClick = [this] { report.showModal(); };
  mainWindow.onReportCleared = [this] { report.clearReport(); };
  mainWindow.onReportLine = [this](const std::string& line) { report.addReportLine(line); };
  mainWindow.reportText = [this] { return report.reportText(); };

  // Help, about, the document window and the image viewer.
  mainWindow.N26.onClick = [this] { help.showModal(); };
  mainWindow.N11.onClick = [this] { about.showModal(); };
  mainWindow.onDocument = [this](std::string_view rtf) {
    document.loadDocument(rtf);
    document.showModal();
  };
  mainWindow.onPicture = [this](const ui::Picture& shown) { picture.showPicture(shown); };
  picture.ownerLeft = [this] { return mainWindow.left(); };
  picture.onKey = [this](char key) { mainWindow.viewerKey(key); };
}

std::unique_ptr<ui::Program> createProgram() { return ui::makeProgram<Program>(); }

}  // namespace trainer
