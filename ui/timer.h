#pragma once
#include <functional>

#include "ui/component.h"

namespace ui {

class Form;

// A timer of a form. Enabling a running timer does not restart it; a new
// interval on a running timer restarts its period; ticks never pile up, and
// they keep coming while a modal window or a message box is open, also
// while the timer's own handler waits in one.
class Timer : public Component {
 public:
  Timer(Form* form, std::string name, int interval = 1000, bool enabled = true);
  ~Timer() override;
  const char* kindName() const override { return "Timer"; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool v);
  void start() { setEnabled(true); }
  void stop() { setEnabled(false); }
  int interval() const { return interval_; }
  void setInterval(int ms);
  // Running: enabled with an interval above 0.
  bool running() const { return enabled_ && interval_ > 0; }

  std::function<void()> onTimer;
  // Called by the backend when the period has passed.
  void tick();

  void describe(PropertyList& out) const override;

 private:
  void update(bool wasRunning);
  int interval_;
  bool enabled_;
};

}  // namespace ui
