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

double MainWindow::secondsNow() const { return attempt_.countdown.secondsAt(velmaro::clock().now()); }

void MainWindow::startClock() {
  Countdown& countdown = attempt_.countdown;
  countdown.startAt(velmaro::clock().now(), state_.test.vrzd);
  Gauge1.setMaxValue(static_cast<int>(velmaro::roundEven(countdown.endSecond)));
  Gauge1.setMinValue(static_cast<int>(velmaro::roundEven(countdown.startSecond)));
  Timer2.start();
}

void MainWindow::Timer2Timer() {
  if (photoShowRunning_) {
    showNextPhoto();  // a photo-show tick does no countdown work
    return;
  }
  BitBtn1.show();
  searchQuestionMedia();
  if (mediaFound_) blinkMediaDot();
  Countdown& countdown = attempt_.countdown;
  countdown.tickSecond = secondsNow();
  countdown.tickedSinceStart = true;
  const double secondsLeft = countdown.endSecond - countdown.tickSecond;  // ostvr in the original
  Label5.setCaption("осталось  "_w + std::to_string(velmaro::roundEven(secondsLeft)) + " Сек"_w);
  Gauge1.setProgress(static_cast<int>(velmaro::roundEven(countdown.tickSecond)));
  if (countdown.tickSecond > countdown.endSecond) finish(FinishWay::TimeOut);
}

// The close of the main window is never refused; from the fourth question
// on it finishes the attempt and saves its report first.
void MainWindow::FormCloseQuery(bool& canClose) {
  canClose = true;
  if (attempt_.closeRule == CloseRule::FinishAttempt) finish(FinishWay::WindowClose);
}

}  // namespace trainer
