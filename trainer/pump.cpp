// The deferred-action pump: handlers that want work done after they return
// raise a flag and start Timer1; its next tick serves every raised flag in
// a fixed order and stops the timer. Each flag is lowered before its action,
// because ticks keep coming while an action waits in a modal window, and
// such a tick must not run the action a second time.
#include "common/textfile.h"
#include "platform/folders.h"
#include "platform/shell.h"
#include "trainer/form1.h"
#include "trainer/globals.h"
#include "trainer/settings.h"

namespace trainer {

namespace {
// Lowers a raised flag and says whether it was raised.
bool take(int& flag) {
  if (flag != 1) return false;
  flag = 0;
  return true;
}
}  // namespace

void TForm1::Timer1Timer() {
  Globals& g = g_;
  if (take(g.flagmonconf)) svnasrt(g.putydir, g.config);
  if (take(g.flagmonitor)) {
    a = g.putmontest;
    const bool loaded = loadTest();
    if (onMonitorLoaded) onMonitorLoaded(loaded);
  }
  if (take(g.flagvibor)) testChoice();
  if (take(g.flsekret)) {
    loadtxt();
  }
  if (take(g.ZAPCONF)) svnasrt(g.putydir, g.config);
  if (take(g.flagvbres)) {
    platform::shell().openDocument(platform::dataFolder() / velmaro::pathFrom1251(g.NMres));
    Timer1.setInterval(1000);
  }
  if (take(g.registr)) {
    reportLine(test.nametst);
    reportLine({});
    reportLine(test.kozlik);
  }
  Timer1.stop();
}

}  // namespace trainer
