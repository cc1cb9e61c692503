// The main window's administration: administrator mode, the shared
// test-file chooser as the settings window and the Monitor use it, the
// encode command, and the commands that start the companion programs.
#include <filesystem>
#include <system_error>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "platform/folders.h"
#include "platform/shell.h"
#include "trainer/mainwindow.h"
#include "trainer/state.h"

namespace trainer {

using namespace velmaro::literals;

void MainWindow::enterAdminMode() {
  N9.setEnabled(true);
  N27.setEnabled(true);
  N28.setEnabled(true);
}

namespace {
bool isFolder(const std::filesystem::path& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}
}  // namespace

// The name the chooser offers is shown in its own folder; with none, the
// chooser opens where the test in use lies, else in the program folder's
// "тесты", else in the program folder.
std::filesystem::path MainWindow::testChooserFolder() const {
  const std::filesystem::path offered = velmaro::pathFrom1251(OpenDialog1.fileName());
  if (offered.is_absolute() && isFolder(offered.parent_path())) return offered.parent_path();
  if (!state_.testPath.empty()) {
    const std::filesystem::path inUse = state_.programFolder / velmaro::pathFrom1251(state_.testPath);
    if (isFolder(inUse.parent_path())) return inUse.parent_path();
  }
  if (isFolder(state_.programFolder / "тесты")) return state_.programFolder / "тесты";
  return state_.programFolder;
}

std::string MainWindow::runChooser(bool emptyFirst) {
  if (emptyFirst) OpenDialog1.setFileName({});
  const std::string before = OpenDialog1.fileName();
  OpenDialog1.setInitialDir(velmaro::pathTo1251(testChooserFolder()));
  // A path the suite's files cannot hold is refused as if nothing had been
  // chosen: it would be kept as another path, with "?" in its name.
  if (OpenDialog1.execute()) {
    if (const velmaro::Status usable = platform::pathFor1251(OpenDialog1.chosenPath()); !usable) {
      ui::showMessage(usable.error());
      OpenDialog1.setFileName(before);
    }
  }
  return OpenDialog1.fileName();
}

void MainWindow::runFolderChooser() {
  OpenDialog1.setInitialDir(velmaro::pathTo1251(state_.programFolder));
  OpenDialog1.execute();
}

void MainWindow::N9Click() {
  const std::string source = runChooser(false);
  const auto target = koderTarget(source);
  if (!target) return;
  ui::showMessage("Выбран файл: "_w + *target);
  if (!koderAllowed(source)) {
    ui::showMessage("Внимание! файл не может быть зашифрован."_w);
    return;
  }
  const velmaro::Status written = koder(source, *target);
  if (!written) {
    ui::showMessage("Ошибка! Файл не зашифрован: "_w + written.error());
    return;
  }
  ui::showMessage("Файл зашифрован !!!"_w);
}

// The companion programs start in the program folder, where they find
// config.cfg and uchzap.adm, whichever folder a chooser has left current.
// Nothing is said when one is missing or does not start.
void MainWindow::N27Click() { (void)platform::startCompanion("roster", state_.programFolder); }

void MainWindow::N34Click() { (void)platform::startCompanion("gradebook", state_.programFolder); }

}  // namespace trainer
