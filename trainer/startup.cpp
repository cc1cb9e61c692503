// The main window's start-up.
#include <system_error>

#include "common/clock.h"
#include "common/cp1251.h"
#include "common/textfile.h"
#include "platform/folders.h"
#include "trainer/mainwindow.h"
#include "trainer/resources.h"
#include "trainer/settings.h"
#include "trainer/state.h"
#include "trainer/windowcolor.h"

namespace trainer {

using namespace velmaro::literals;

void MainWindow::drawStartScreen() {
  Image1.fillRect(0, 0, 800, 600, kWindowColor);
  Image1.drawEncoded(0, 0, res::resource(res::kBackground));
  const int pick = velmaro::Random::instance().between(res::kFirstPicture, res::kLastPicture);
  Image1.drawEncoded(210, 75, res::resource(pick));
}

void MainWindow::FormCreate() {
  State& state = state_;
  blinkCount_ = 0;
  withdraw(PumpAction::ShowHiddenDocument);

  std::error_code ec;
  state.programFolder = std::filesystem::current_path(ec);
  OpenDialog1.setInitialDir(velmaro::pathTo1251(state.programFolder));
  velmaro::Random::instance().seedFromClock();
  drawStartScreen();

  // The data folder takes the local copies of the reports; if it cannot be
  // made, the report save says so later.
  std::filesystem::create_directory(platform::dataFolder(), ec);
  provideMusic();

  attempt_.closeRule = CloseRule::JustClose;
  // Without usable settings start-up ends here. Nothing has started the
  // timers yet, so they stay stopped.
  const velmaro::Status settings = readSettings(state.programFolder, state.config);
  if (!settings) {
    ui::showMessage(settings.error());
    return;
  }

  state.test.kolvopr = 0;
  withdraw(PumpAction::SaveSettings);
  withdraw(PumpAction::ReportLoadedTest);

  N3.setEnabled(true);
  N5.setEnabled(false);
  N9.setEnabled(false);
  N14.setEnabled(true);
  N20.setEnabled(true);
  vbtest.setEnabled(true);

  lockAnswers();
  Button5.setEnabled(false);
  Button6.setEnabled(false);
  loadTest(state.config.putstbas);

  const velmaro::Result<velmaro::Roster> roster = state.rosterFile.readFirst(state.programFolder);
  state.roster = roster.value;
  // A file whose first line holds no group count is of no more use than a
  // missing one: both leave the roster empty under the same warning.
  if (!roster.ok()) setCaption("Внимание! Файл учетных записей не найден"_w);
  // A UTF-8 file with a character the suite cannot hold: the teacher is told
  // which line to mend.
  if (roster.status.is(velmaro::RosterFailure::BadText)) ui::showMessage(roster.status.error());

  std::filesystem::create_directory(velmaro::pathFrom1251(state.config.putotch), ec);
}

}  // namespace trainer
