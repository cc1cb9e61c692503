// The deferred-action pump: handlers that want work done after they return
// raise a flag and start Timer1; its next tick serves every raised flag in
// a fixed order and stops the timer. Each flag is lowered before its action,
// because ticks keep coming while an action waits in a modal window, and
// such a tick must not run the action a second time.
#include "common/textfile.h"
#include "platform/folders.h"
#include "platform/shell.h"
#include "trainer/mainwindow.h"
#include "trainer/settings.h"
#include "trainer/state.h"

namespace trainer {

namespace {
// Lowers a raised flag and says whether it was raised.
bool take(int& flag) {
  if (flag != 1) return false;
  flag = 0;
  return true;
}
}  // namespace

void MainWindow::Timer1Timer() {
  State& state = state_;
  if (take(state.flagmonconf)) svnasrt(state.programFolder, state.config);
  if (take(state.flagmonitor)) {
    const bool loaded = loadTest(state.monitorTestPath);
    if (onMonitorLoaded) onMonitorLoaded(loaded);
  }
  if (take(state.flagvibor)) testChoice();
  if (take(state.flsekret)) {
    loadtxt();
  }
  if (take(state.ZAPCONF)) svnasrt(state.programFolder, state.config);
  if (take(state.flagvbres)) {
    platform::shell().openDocument(platform::dataFolder() / velmaro::pathFrom1251(wordDocument_));
    Timer1.setInterval(1000);
  }
  if (take(state.registr)) {
    reportLine(state_.test.nametst);
    reportLine({});
    reportLine(state_.test.kozlik);
  }
  Timer1.stop();
}

}  // namespace trainer
