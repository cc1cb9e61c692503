// The time limit of an attempt: the clock start, the countdown tick and the
// early finish when the window is closed.
#include <cmath>

#include "common/clock.h"
#include "common/cp1251.h"
#include "common/format.h"
#include "trainer/mainwindow.h"
#include "trainer/state.h"

namespace trainer {

using namespace velmaro::literals;

// The clock values count seconds from the midnight before the start, so an
// attempt that runs past midnight goes on counting (86400 and beyond)
// instead of starting again at 0.
double MainWindow::secondsNow() const {
  const double elapsedDays = velmaro::clock().now().serial() - startSerial;
  return svr + static_cast<double>(std::llround(elapsedDays * 86400000.0)) / 1000.0;
}

void MainWindow::startClock() {
  const velmaro::LocalTime now = velmaro::clock().now();
  startSerial = now.serial();
  svr = now.secondsOfDay();
  vrkon = svr + state_.test.vrzd * 60;
  vrtek = svr;
  tickedSinceStart = false;
  countdownRunning = true;
  Gauge1.setMaxValue(static_cast<int>(velmaro::roundEven(vrkon)));
  Gauge1.setMinValue(static_cast<int>(velmaro::roundEven(svr)));
  Timer2.start();
}

void MainWindow::Timer2Timer() {
  if (photoShowRunning_) {
    fotoTick();  // a photo-show tick does no countdown work
    return;
  }
  BitBtn1.show();
  mediapoisk();
  if (mediaFound_) migalka();
  vrtek = secondsNow();
  tickedSinceStart = true;
  ostvr = vrkon - vrtek;
  Label5.setCaption("осталось  "_w + std::to_string(velmaro::roundEven(ostvr)) + " Сек"_w);
  Gauge1.setProgress(static_cast<int>(velmaro::roundEven(vrtek)));
  if (vrtek > vrkon) finish(FinishWay::TimeOut);
}

// The close of the main window is never refused; from the fourth question
// on it finishes the attempt and saves its report first.
void MainWindow::ext(bool& canClose) {
  canClose = true;
  if (rvihod == 0) finish(FinishWay::WindowClose);
}

}  // namespace trainer
