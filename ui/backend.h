#pragma once
// What a backend does for the window layer: show forms, run the event loop
// and nested modal loops, schedule timers, show message boxes and file
// dialogs, and mirror property changes. The headless backend serves tests
// and scenario scripts; the Qt backend serves people.
#include "ui/component.h"

namespace velmaro {
class Clock;
}

namespace ui {

class Form;
class Timer;
class FileDialog;

class Backend {
 public:
  virtual ~Backend() = default;

  virtual void formCreated(Form&) {}
  virtual void formDestroyed(Form&) {}
  // Runs a nested loop until `form.modal()` turns false.
  virtual void runModal(Form& form) = 0;
  // Runs the main loop until the application terminates.
  virtual void run() = 0;
  // A property changed; a form's Visible means it is shown or hidden.
  virtual void propertyChanged(Component&, Prop) {}

  // Start, restart (new interval while running) or stop a timer.
  virtual void timerStarted(Timer& timer) = 0;
  virtual void timerStopped(Timer& timer) = 0;

  virtual void message(const Text& text) = 0;
  // Shows the dialog; returns when it closes (see FileDialog).
  virtual void runFileDialog(FileDialog& dialog) = 0;

  virtual const velmaro::Clock& clock() const = 0;
};

}  // namespace ui
