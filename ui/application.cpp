/*
 * Keeps the register of forms, the stack of modal windows and the link to the backend that shows
 * them. Forms report their creation, destruction and modal phases here, and event handlers pass
 * through dispatch, which turns exceptions into message boxes. `modalStack_` and `covered_` run in
 * parallel, one entry for each modal window, and must change together.
 */
#include "ui/application.h"

#include <algorithm>
#include <stdexcept>

#include "common/cp1251.h"
#include "common/usererror.h"
#include "ui/backend.h"
#include "ui/form.h"

namespace ui {

Application& Application::instance() {
  static Application app;
  return app;
}

Backend& Application::backend() const {
  if (!backend_) throw std::logic_error("no window backend is set");
  return *backend_;
}

Form* Application::activeForm() const { return modalStack_.empty() ? mainForm() : modalStack_.back(); }

Form* Application::findForm(std::string_view name) const {
  for (Form* f : forms_)
    if (f->name() == name) return f;
  return nullptr;
}

void Application::run() {
  Form* main = mainForm();
  if (!main) return;
  // Cleared before the window is shown, so that a terminate() called while it opens still holds
  // and the event loop is not entered.
  terminated_ = false;
  main->showForm();
  // The main window opens with the focus on the first control a person
  // would use, unless its start-up chose one (or there is none to see).
  if (!terminated_ && !main->activeControl()) main->focusFirst();
  if (!terminated_) backend().run();
}

void Application::terminate() { terminated_ = true; }

void Application::dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const velmaro::UserError& e) {
    showMessage(e.message());
  } catch (const std::exception& e) {
    // Not one of ours (the standard library's, say): its text is UTF-8.
    showMessage(velmaro::toCp1251(e.what()));
  }
}

void Application::formCreated(Form* f) {
  forms_.push_back(f);
  if (backend_) backend_->formCreated(*f);
}

void Application::formDestroyed(Form* f) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
  // Walks backwards so that erasing an entry does not shift those still to be visited.
  for (std::size_t i = modalStack_.size(); i-- > 0;) {
    if (modalStack_[i] == f) {
      modalStack_.erase(modalStack_.begin() + static_cast<std::ptrdiff_t>(i));
      covered_.erase(covered_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      auto& under = covered_[i];
      under.erase(std::remove(under.begin(), under.end(), f), under.end());
    }
  }
  if (backend_) backend_->formDestroyed(*f);
}

// The covered windows are recorded once, at opening; one shown afterwards is not added.
void Application::modalBegun(Form* f) {
  std::vector<Form*> under;
  for (Form* other : forms_)
    if (other != f && other->visible()) under.push_back(other);
  modalStack_.push_back(f);
  covered_.push_back(std::move(under));
}

void Application::modalEnded(Form* f) {
  auto it = std::find(modalStack_.rbegin(), modalStack_.rend(), f);
  if (it != modalStack_.rend()) {
    // For a stack A, B, C with B closing, the distance from B to rend is 2, so index 1 is erased.
    // This comes first because erasing from `modalStack_` invalidates `it`.
    covered_.erase(covered_.begin() + (std::distance(it, modalStack_.rend()) - 1));
    modalStack_.erase(std::next(it).base());
  }
  // The window under the closed one becomes active again.
  if (Form* now = activeForm(); now && now->visible() && !terminated_) fire(now->onActivate);
}

bool Application::reachable(const Form& f, std::string& why) const {
  if (!f.visible()) {
    why = "window " + f.name() + " is not shown";
    return false;
  }
  // Being covered by one modal window of the stack is enough; the outermost such window is named
  // as the reason.
  for (std::size_t i = 0; i < modalStack_.size(); ++i) {
    if (std::find(covered_[i].begin(), covered_[i].end(), &f) != covered_[i].end()) {
      why = "window " + f.name() + " is covered by the modal window " + modalStack_[i]->name();
      return false;
    }
  }
  return true;
}

void Application::reset() {
  forms_.clear();
  modalStack_.clear();
  covered_.clear();
  terminated_ = false;
  backend_ = nullptr;
}

void showMessage(const Text& text) { Application::instance().backend().message(text); }

}  // namespace ui
