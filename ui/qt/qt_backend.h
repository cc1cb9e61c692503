#pragma once
// The window backend for people: every form is a window of Qt widgets built
// when it is first shown, the event loop is Qt's, modal forms run nested
// loops, timers are Qt timers that keep ticking in nested loops (also inside
// their own handler's modal window), message boxes and file dialogs are
// Qt's. A QApplication must exist before the backend runs a loop.
#include <QMetaObject>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/clock.h"
#include "ui/backend.h"

class QEventLoop;
class QTimer;
class QWidget;

namespace ui::qt {

class FormMirror;

class QtBackend : public Backend {
 public:
  QtBackend();
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  void formCreated(Form& form) override;
  void formDestroyed(Form& form) override;
  void runModal(Form& form) override;
  void run() override;
  void propertyChanged(Component& c, Prop p) override;
  void timerStarted(Timer& timer) override;
  void timerStopped(Timer& timer) override;
  void message(const Text& text) override;
  void runFileDialog(FileDialog& dialog) override;
  const velmaro::Clock& clock() const override { return clock_; }

  // The window of a form, built if it was not yet.
  QWidget* window(Form& form);
  // The form a modal form was opened over.
  Form* ownerOf(const Form& form) const;
  // The widget of a component of a form that has a window, or none.
  QWidget* widget(const Component& c) const;
  // Runs the event loop until `done` holds; checked whenever the loop has
  // handled what was waiting.
  void runUntil(const std::function<bool()>& done);

 private:
  FormMirror& mirror(Form& form);
  void showWindow(Form& form);
  void hookIdle();
  void checkLoops();
  void tick(Timer& timer);
  QWidget* activeWindow() const;

  velmaro::SystemClock clock_;
  std::unordered_map<const Form*, std::unique_ptr<FormMirror>> mirrors_;
  std::unordered_map<Timer*, QTimer*> timers_;
  struct Loop {
    QEventLoop* loop;
    std::function<bool()> done;
  };
  std::vector<Loop> loops_;
  QMetaObject::Connection idle_;
};

}  // namespace ui::qt
