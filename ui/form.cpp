#include "ui/form.h"

#include <functional>

#include "ui/application.h"
#include "ui/backend.h"

namespace ui {

Form::Form(std::string name) : Control(nullptr, std::move(name)) {
  setVisible(false);
  Application::instance().formCreated(this);
}

Form::~Form() { Application::instance().formDestroyed(this); }

void Form::showForm() {
  bool wasVisible = visible();
  setVisible(true);
  if (!wasVisible) fire(onShow);
  fire(onActivate);
}

void Form::showModal() {
  auto& app = Application::instance();
  modal_ = true;
  app.modalBegun(this);
  showForm();
  if (modal_ && !(active_ && active_->usable())) focusFirst();
  if (modal_) app.backend().runModal(*this);
  modal_ = false;
  app.modalEnded(this);
}

void Form::close() {
  bool canClose = true;
  fire(onCloseQuery, canClose);
  if (!canClose) return;
  fire(onClose);
  setVisible(false);
  modal_ = false;
  if (Application::instance().mainForm() == this) Application::instance().terminate();
}

bool Form::focusFirst() {
  std::function<Control*(const Component&)> walk = [&](const Component& parent) -> Control* {
    for (Component* child : parent.children()) {
      auto* c = dynamic_cast<Control*>(child);
      if (!c || !c->usable()) continue;
      if (c->tabStop()) return c;
      if (Control* inner = walk(*c)) return inner;
    }
    return nullptr;
  };
  Control* first = walk(*this);
  if (first) first->setFocus();
  return first != nullptr;
}

void Form::setActiveControl(Control* c) {
  if (c == active_) return;
  active_ = c;
  changed(Prop::Focus);
}

void Form::userKeyPress(char key) {
  if (active_ && active_->usable() && active_->userKey(key)) return;
  fire(onKeyPress, key);
}

Component* Form::find(std::string_view name) const {
  std::function<Component*(const Component*)> walk = [&](const Component* c) -> Component* {
    for (Component* child : c->children()) {
      if (child->name() == name) return child;
      if (Component* found = walk(child)) return found;
    }
    return nullptr;
  };
  if (name == this->name()) return const_cast<Form*>(this);
  return walk(this);
}

void Form::describe(PropertyList& out) const {
  Control::describe(out);
  out.emplace_back("Modal", describeBool(modal_));
  out.emplace_back("ActiveControl", active_ ? active_->name() : "");
}

}  // namespace ui
