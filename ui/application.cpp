#include "ui/application.h"

#include <algorithm>
#include <stdexcept>

#include "common/cp1251.h"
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
  terminated_ = false;
  main->showForm();
  if (!terminated_) backend().run();
}

void Application::terminate() { terminated_ = true; }

void Application::dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    showMessage(velmaro::toCp1251(e.what()));
  }
}

void Application::formCreated(Form* f) {
  forms_.push_back(f);
  if (backend_) backend_->formCreated(*f);
}

void Application::formDestroyed(Form* f) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
  modalStack_.erase(std::remove(modalStack_.begin(), modalStack_.end(), f), modalStack_.end());
  if (backend_) backend_->formDestroyed(*f);
}

void Application::modalEnded(Form* f) {
  auto it = std::find(modalStack_.rbegin(), modalStack_.rend(), f);
  if (it != modalStack_.rend()) modalStack_.erase(std::next(it).base());
  // The window under the closed one becomes active again.
  if (Form* now = activeForm(); now && now->visible() && !terminated_) fire(now->onActivate);
}

void Application::reset() {
  forms_.clear();
  modalStack_.clear();
  terminated_ = false;
  backend_ = nullptr;
}

void showMessage(const Text& text) { Application::instance().backend().message(text); }

}  // namespace ui
