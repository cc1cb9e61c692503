// The main window's administration: administrator mode, the shared
// test-file chooser as the settings window and the Monitor use it, the
// encode command, and the commands that start the companion programs.
#include "common/cp1251.h"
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

std::string MainWindow::runChooser(bool emptyFirst) {
  if (emptyFirst) OpenDialog1.setFileName({});
  OpenDialog1.execute();
  return OpenDialog1.fileName();
}

void MainWindow::N9Click() {
  OpenDialog1.execute();
  const std::string source = OpenDialog1.fileName();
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
void MainWindow::N27Click() {
  (void)platform::shell().startProgram(state_.programFolder / "roster", state_.programFolder);
}

void MainWindow::N34Click() {
  (void)platform::shell().startProgram(state_.programFolder / "gradebook", state_.programFolder);
}

}  // namespace trainer
