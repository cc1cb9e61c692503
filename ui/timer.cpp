/*
 * Tells the backend when a timer starts or stops running, which depends on both its enabled flag
 * and its interval. Each setter notes the old running state before changing a field, and update
 * compares it with the new one.
 */
#include "ui/timer.h"

#include "ui/application.h"
#include "ui/backend.h"
#include "ui/form.h"

namespace ui {

Timer::Timer(Form* form, std::string name, int interval, bool enabled)
    : Component(form, std::move(name)), interval_(interval), enabled_(enabled) {
  update(false);
}

Timer::~Timer() {
  if (running() && Application::instance().hasBackend())
    Application::instance().backend().timerStopped(*this);
}

void Timer::setEnabled(bool v) {
  if (v == enabled_) return;
  bool was = running();
  enabled_ = v;
  update(was);
}

void Timer::setInterval(int ms) {
  if (ms == interval_) return;
  bool was = running();
  interval_ = ms;
  // A new interval restarts the period of a running timer.
  update(false);
  // The call above, told the timer was not running, cannot report a stop. Going from 1000 to 0 is
  // reported here.
  if (was && !running()) update(true);
}

void Timer::update(bool wasRunning) {
  auto& app = Application::instance();
  changed(Prop::Interval);
  if (!app.hasBackend()) return;
  if (running() && !wasRunning) app.backend().timerStarted(*this);
  else if (!running() && wasRunning) app.backend().timerStopped(*this);
}

void Timer::tick() { fire(onTimer); }

void Timer::describe(PropertyList& out) const {
  Component::describe(out);
  out.emplace_back("Enabled", describeBool(enabled_));
  out.emplace_back("Interval", std::to_string(interval_));
}

}  // namespace ui
