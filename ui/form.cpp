#include "ui/form.h"

#include <algorithm>
#include <cstdlib>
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

void Form::canvasEllipse(int x1, int y1, int x2, int y2, Color fill) {
  if (canvas_.width() != width() || canvas_.height() != height()) {
    Picture grown(std::max(1, width()), std::max(1, height()), color());
    grown.draw(0, 0, canvas_);
    canvas_ = std::move(grown);
  }
  canvas_.fillEllipse(x1, y1, x2, y2, fill);
  changed(Prop::Picture);
}

bool Form::property(std::string_view name, std::string& value) const {
  if (name.starts_with("Pixel[") && name.ends_with("]")) {
    const std::string inner(name.substr(6, name.size() - 7));
    const auto comma = inner.find(',');
    if (comma == std::string::npos) return false;
    const int x = std::atoi(inner.substr(0, comma).c_str());
    const int y = std::atoi(inner.substr(comma + 1).c_str());
    value = canvas_.empty() ? color().hex() : canvas_.pixel(x, y).hex();
    return true;
  }
  return Control::property(name, value);
}

void Form::describe(PropertyList& out) const {
  Control::describe(out);
  out.emplace_back("Modal", describeBool(modal_));
  out.emplace_back("ActiveControl", active_ ? active_->name() : "");
}

}  // namespace ui
