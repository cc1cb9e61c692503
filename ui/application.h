#pragma once
// The program: its forms in creation order, the backend that shows them,
// and the run of the event loop. One program per process.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/types.h"

namespace ui {

class Backend;
class Form;

class Application {
 public:
  static Application& instance();

  // The backend must be set before the first form is created.
  void setBackend(Backend* backend) { backend_ = backend; }
  Backend& backend() const;
  bool hasBackend() const { return backend_ != nullptr; }

  const std::vector<Form*>& forms() const { return forms_; }
  // The first form created.
  Form* mainForm() const { return forms_.empty() ? nullptr : forms_.front(); }
  // The innermost modal form, or the main form.
  Form* activeForm() const;
  Form* findForm(std::string_view name) const;

  // Runs the event loop until the main form closes.
  void run();
  void terminate();
  bool terminated() const { return terminated_; }

  // Every event handler runs through here: an error the handler does not
  // handle itself ends that handler, the standard error box shows its text,
  // and the program goes on.
  void dispatch(const std::function<void()>& handler);

  // For forms.
  void formCreated(Form* f);
  void formDestroyed(Form* f);
  void modalBegun(Form* f);
  void modalEnded(Form* f);
  const std::vector<Form*>& modalStack() const { return modalStack_; }
  // A person can reach the form: it is shown and no modal window covers it
  // (a modal window covers every window shown before it opened; a window
  // shown later stays reachable, as on the desktop). False with the reason.
  bool reachable(const Form& f, std::string& why) const;

  // Forgets every form and the backend: for tests that build a program anew.
  void reset();

 private:
  Backend* backend_ = nullptr;
  std::vector<Form*> forms_;
  std::vector<Form*> modalStack_;
  // For each modal window of the stack, the windows it covers.
  std::vector<std::vector<Form*>> covered_;
  bool terminated_ = false;
};

// A message box with an OK button; the program waits until it is closed.
void showMessage(const Text& text);

// Calls a control's event handler through the dispatcher, if there is one.
template <class F, class... Args>
void fire(const F& handler, Args&&... args) {
  if (handler) Application::instance().dispatch([&] { handler(std::forward<Args>(args)...); });
}

}  // namespace ui
