/*
 * Runs a window's life and its keyboard: showing, modal running, closing, Tab order and key
 * dispatch. A key goes first to the active control, then to the default or cancel button, then to
 * the form's own handler. The single active control is the shared state; it may have become
 * unusable since it was set, so the code tests usable() before relying on it.
 */
#include "ui/form.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "ui/application.h"
#include "ui/backend.h"
#include "ui/button.h"

namespace ui {

Form::Form(std::string name) : Control(nullptr, std::move(name)) {
  setVisible(false);
  Application::instance().formCreated(this);
}

Form::~Form() { Application::instance().formDestroyed(this); }

void Form::showForm() {
  bool wasVisible = visible();
  setVisible(true);
  // onShow runs only when the form was hidden before, onActivate on every call.
  if (!wasVisible) fire(onShow);
  fire(onActivate);
  // A window opened beside the main one takes the keys at once, as a modal
  // one does; the main window keeps the focus its program gives it.
  auto& app = Application::instance();
  // Tested after the handlers, so a usable control they focused keeps the focus.
  if (!wasVisible && !modal_ && app.mainForm() != this && !(active_ && active_->usable())) focusFirst();
}

void Form::showModal() {
  auto& app = Application::instance();
  // Set before showForm(), which then leaves the choice of focus to this method. A handler run by
  // showForm() may call close(), which clears the flag; the tests below then skip the modal run,
  // while modalEnded() is still called.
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
  // Runs while the form is still visible; a refusal by onCloseQuery has returned before this
  // point.
  fire(onClose);
  setVisible(false);
  modal_ = false;
  if (Application::instance().mainForm() == this) Application::instance().terminate();
}

namespace {

// The controls among `parent`'s children in reading order: sorted by their
// top; a control whose top lies above the middle of the first control of a
// line joins that line; each line left to right.
std::vector<Control*> readingOrder(const Component& parent) {
  std::vector<Control*> all;
  for (Component* child : parent.children())
    if (auto* c = dynamic_cast<Control*>(child)) all.push_back(c);
  std::stable_sort(all.begin(), all.end(),
                   [](const Control* a, const Control* b) { return a->top() < b->top(); });
  std::vector<Control*> ordered;
  for (std::size_t start = 0; start < all.size();) {
    const Control* first = all[start];
    // Both sides are doubled to avoid halving an odd height. With a first control at top 10 and
    // height 25 the middle is 22.5: a top of 22 joins the line (44 < 45), a top of 23 starts the
    // next (46). Starting at start + 1 gives each line at least one control, so the outer loop
    // always advances.
    std::size_t end = start + 1;
    while (end < all.size() && 2 * all[end]->top() < 2 * first->top() + first->height()) ++end;
    std::stable_sort(all.begin() + static_cast<std::ptrdiff_t>(start),
                     all.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Control* a, const Control* b) { return a->left() < b->left(); });
    ordered.insert(ordered.end(), all.begin() + static_cast<std::ptrdiff_t>(start),
                   all.begin() + static_cast<std::ptrdiff_t>(end));
    start = end;
  }
  return ordered;
}

}  // namespace

std::vector<Control*> Form::tabOrder() const {
  std::vector<Control*> order;
  std::function<void(const Component&)> walk = [&](const Component& parent) {
    for (Control* c : readingOrder(parent)) {
      // A control that cannot take the focus, such as a panel, is left out but still searched; its
      // children follow it directly, before its next sibling.
      if (c->focusable()) order.push_back(c);
      walk(*c);
    }
  };
  walk(*this);
  return order;
}

bool Form::focusFirst() {
  const std::vector<Control*> order = tabOrder();
  if (order.empty()) return false;
  order.front()->setFocus();
  return true;
}

void Form::userTab(bool forward) {
  const std::vector<Control*> order = tabOrder();
  if (order.empty()) return;
  const auto at = std::find(order.begin(), order.end(), active_);
  std::size_t next = 0;
  // Without an active control in the order, Tab starts at the first and back-Tab at the last.
  // Otherwise both wrap: with three controls, forward from 2 gives 3 % 3 = 0, and back from 0
  // gives (0 + 3 - 1) % 3 = 2. Adding the size first keeps the unsigned value from going below
  // zero.
  if (at == order.end()) next = forward ? 0 : order.size() - 1;
  else if (forward) next = (static_cast<std::size_t>(at - order.begin()) + 1) % order.size();
  else next = (static_cast<std::size_t>(at - order.begin()) + order.size() - 1) % order.size();
  order[next]->setFocus();
}

bool Form::userMoveKey(MoveKey key) { return active_ && active_->usable() && active_->userMove(key); }

void Form::setActiveControl(Control* c) {
  if (c == active_) return;
  active_ = c;
  changed(Prop::Focus);
}

namespace {

// The first button of the form, in creation order, that is usable, not
// covered and marked by `marked`.
Button* markedButton(const Component& parent, bool (Button::*marked)() const) {
  for (Component* child : parent.children()) {
    auto* b = dynamic_cast<Button*>(child);
    if (b && (b->*marked)() && b->usable() && !b->covered()) return b;
    // A button's or panel's own children are searched before its next sibling.
    if (Button* inner = markedButton(*child, marked)) return inner;
  }
  return nullptr;
}

}  // namespace

void Form::userKeyPress(char key) {
  // userKey() takes the key by reference, so a handler may replace it; the tests below see the
  // replaced key.
  if (active_ && active_->usable() && active_->userKey(key)) return;
  if (key == 0) return;  // the control's handler swallowed it
  std::string why;
  if (key == '\r') {
    if (Button* b = markedButton(*this, &Button::isDefault)) {
      b->userClick(why);
      return;
    }
  } else if (key == 27) {
    if (Button* b = markedButton(*this, &Button::isCancel)) {
      b->userClick(why);
      return;
    }
  }
  fire(onKeyPress, key);
  // The handler may have closed the form itself; testing visible() keeps close() from running its
  // handlers a second time.
  if (key == 27 && visible() && Application::instance().mainForm() != this) close();
}

Component* Form::find(std::string_view name) const {
  std::function<Component*(const Component*)> walk = [&](const Component* c) -> Component* {
    // Depth first in creation order, so of several components with the same name the first one met
    // is returned.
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
  // After a resize the canvas is made anew at the form's size, at least 1 by 1, with the form's
  // colour, and the old drawing is copied to its top left corner.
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
    // Cuts off the six characters of the prefix and the closing bracket: "Pixel[3,4]" has ten
    // characters, so three remain, "3,4".
    const std::string inner(name.substr(6, name.size() - 7));
    const auto comma = inner.find(',');
    if (comma == std::string::npos) return false;
    const int x = std::atoi(inner.substr(0, comma).c_str());
    const int y = std::atoi(inner.substr(comma + 1).c_str());
    // Before anything is drawn there is no canvas, and the form's colour answers for every pixel.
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
