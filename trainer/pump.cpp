// The deferred-action pump of the main window. Each action is dropped before
// it runs, because ticks keep coming while an action waits in a modal
// window, and such a tick must not run the action a second time; an action
// may request a later one, which then runs in the same tick.
#include "common/textfile.h"
#include "platform/folders.h"
#include "platform/shell.h"
#include "trainer/mainwindow.h"
#include "trainer/settings.h"
#include "trainer/state.h"

namespace trainer {

void MainWindow::request(PumpAction action, int interval) {
  pending_.raise(action);
  if (interval > 0) Timer1.setInterval(interval);
  Timer1.start();
}

void MainWindow::withdraw(PumpAction action) { pending_.drop(action); }

bool MainWindow::requested(PumpAction action) const { return pending_.pending(action); }

void MainWindow::Timer1Timer() {
  for (const PumpAction action : kPumpOrder)
    if (pending_.take(action)) serve(action);
  Timer1.stop();
}

void MainWindow::serve(PumpAction action) {
  switch (action) {
    case PumpAction::SaveMonitorSettings:
    case PumpAction::SaveSettings:
      saveSettings(state_.programFolder, state_.config);
      return;
    case PumpAction::LoadMonitorTest: {
      const bool loaded = loadTest(state_.monitorTestPath);
      ui::fire(onMonitorLoaded, loaded);
      return;
    }
    case PumpAction::ChooseTest:
      testChoice();
      return;
    case PumpAction::ShowHiddenDocument:
      showNextDocument();
      return;
    case PumpAction::OpenWordDocument:
      platform::shell().openDocument(platform::dataFolder() / velmaro::pathFrom1251(wordDocument_));
      Timer1.setInterval(1000);
      return;
    case PumpAction::ReportLoadedTest:
      reportLine(state_.test.nametst);
      reportLine({});
      reportLine(state_.test.kozlik);
      return;
  }
}

}  // namespace trainer
