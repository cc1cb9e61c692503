/*
 * Measures an attempt's time from its start and picks the close rule by question position.
 */
#include "trainer/attempt.h"

#include <cmath>

namespace trainer {

void Countdown::startAt(const velmaro::LocalTime& now, double limitMinutes) {
  startSerial = now.serial();
  startSecond = now.secondsOfDay();
  endSecond = startSecond + limitMinutes * 60;
  tickSecond = startSecond;
  tickedSinceStart = false;
  running = true;
}

double Countdown::secondsAt(const velmaro::LocalTime& now) const {
  const double elapsedDays = now.serial() - startSerial;
  // Serials count days; rounding to whole milliseconds drops floating-point noise, so 0.5 day
  // gives exactly 43200 seconds.
  return startSecond + static_cast<double>(std::llround(elapsedDays * 86400000.0)) / 1000.0;
}

CloseRule closeRuleAt(int position) {
  return position <= 3 ? CloseRule::JustClose : CloseRule::FinishAttempt;
}

}  // namespace trainer
