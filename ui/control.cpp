/*
 * Stores the state that controls share and tells the backend when it changes: a typical setter
 * returns early on an equal value, stores the new one, then calls changed(). Whether a person
 * could use the control is not stored but worked out on demand along the parent chain, by
 * usable(), covered() and reachable(). The focus lives in the form as its active control;
 * setFocus() sets it there and focused() compares against it.
 */
#include "ui/control.h"

#include "ui/application.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/panel.h"

namespace ui {

Control::Control(Control* parent, std::string name) : Component(parent, std::move(name)) {}

Control::~Control() {
  // Must run before the Component destructor unlinks the parent, while form() can still climb to
  // the form; otherwise the form would keep a pointer to a dead control. For a form's own
  // destruction the cast in form() yields null, as its Form part is already gone.
  if (Form* f = form(); f && f != this && f->activeControl() == this) f->setActiveControl(nullptr);
  // The label points back at this control, so that pointer is cleared too.
  if (labelledBy_) const_cast<Label*>(labelledBy_)->focusControl_ = nullptr;
}

void Control::setBounds(int l, int t, int w, int h) {
  Rect r{l, t, w, h};
  if (r == rect_) return;
  rect_ = r;
  changed(Prop::Geometry);
}

void Control::setEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  // focused() is true only when form() is not null, so the result needs no check. Only this
  // control's own focus is dropped: a focused child of a disabled parent stays active, and the
  // form tests usable() before handing it keys.
  if (!v && focused()) form()->setActiveControl(nullptr);
  changed(Prop::Enabled);
}

void Control::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  if (!v && focused()) form()->setActiveControl(nullptr);
  changed(Prop::Visible);
}

bool Control::showing() const {
  for (const Control* c = this; c; c = c->parentControl()) {
    if (!c->visible_) return false;
  }
  return true;
}

bool Control::usable() const {
  for (const Control* c = this; c; c = c->parentControl()) {
    if (!c->visible_ || !c->enabled_) return false;
  }
  return true;
}

bool Control::underPanel() const {
  if (!parent()) return false;
  bool after = false;
  // Children stand in creation order, so only panels met after this control count. Touching edges
  // still count as covered: a 75 by 25 button at 10,10 ends at 85,35 and lies under a 100 by 50
  // panel at 0,0; moved to left 30 it ends at 105 and does not.
  for (const Component* sibling : parent()->children()) {
    if (sibling == this) {
      after = true;
      continue;
    }
    const auto* s = dynamic_cast<const Panel*>(sibling);
    if (!after || !s || !s->visible()) continue;
    if (s->left() <= left() && s->top() <= top() && left() + width() <= s->left() + s->width() &&
        top() + height() <= s->top() + s->height())
      return true;
  }
  return false;
}

bool Control::covered() const {
  for (const Control* c = this; c; c = c->parentControl())
    if (c->underPanel()) return true;
  return false;
}

void Control::setHint(const Text& v) {
  if (v == hint_) return;
  hint_ = v;
  changed(Prop::Hint);
}

void Control::setFont(const Font& v) {
  if (v == font_) return;
  font_ = v;
  changed(Prop::Font);
}

void Control::setColor(Color v) {
  // Set before the comparison, so that choosing the colour the control already has still makes it
  // its own.
  ownColor_ = true;
  if (v == color_) return;
  color_ = v;
  changed(Prop::Color);
}

void Control::setCursor(Cursor v) {
  if (v == cursor_) return;
  cursor_ = v;
  changed(Prop::Cursor);
}

void Control::setText(const Text& v) {
  if (v == text_) return;
  text_ = v;
  changed(Prop::Caption);
}

bool Control::focused() const {
  const Form* f = form();
  return f && f->activeControl() == this;
}

void Control::setFocus() {
  if (Form* f = form(); f && f != this) f->setActiveControl(this);
}

bool Control::reachable(std::string& why) const {
  // The window is asked first, so its reason wins over the control's own. A control without a form
  // skips this test.
  if (const Form* f = form(); f && !Application::instance().reachable(*f, why)) return false;
  if (!usable()) {
    why = name() + " is not enabled and visible";
    return false;
  }
  return true;
}

bool Control::userClick(std::string& why) {
  if (!reachable(why)) return false;
  fire(onClick);
  return true;
}

bool Control::userKey(char&) { return false; }

Text Control::accessibleName() const {
  if (!accessibleName_.empty()) return accessibleName_;
  // A tied label decides even when its caption is empty; the control's own text is then not tried.
  if (labelledBy_) return labelledBy_->caption();
  return captionNames() ? text_ : Text{};
}

void Control::setAccessibleName(const Text& v) {
  if (v == accessibleName_) return;
  accessibleName_ = v;
  changed(Prop::Accessible);
}

void Control::setAccessibleDescription(const Text& v) {
  if (v == description_) return;
  description_ = v;
  changed(Prop::Accessible);
}

void Control::setQuiet(bool v) {
  if (v == quiet_) return;
  quiet_ = v;
  changed(Prop::Accessible);
}

void Control::describe(PropertyList& out) const {
  Component::describe(out);
  out.emplace_back("Caption", describeText(text_));
  out.emplace_back("Text", describeText(text_));
  out.emplace_back("Enabled", describeBool(enabled_));
  out.emplace_back("Visible", describeBool(visible_));
  out.emplace_back("Hint", describeText(hint_));
  out.emplace_back("Left", std::to_string(rect_.left));
  out.emplace_back("Top", std::to_string(rect_.top));
  out.emplace_back("Width", std::to_string(rect_.width));
  out.emplace_back("Height", std::to_string(rect_.height));
  out.emplace_back("FontColor", font_.color.hex());
  out.emplace_back("FontName", font_.name);
  out.emplace_back("FontHeight", std::to_string(font_.height));
  out.emplace_back("FontBold", describeBool(font_.bold));
  out.emplace_back("Color", color_.hex());
  out.emplace_back("Cursor", cursor_ == Cursor::Hand ? "hand" : cursor_ == Cursor::Wait ? "wait" : "default");
  out.emplace_back("Focused", describeBool(focused()));
  out.emplace_back("AccessibleName", describeText(accessibleName()));
  out.emplace_back("Description", describeText(description_));
  out.emplace_back("LabelledBy", labelledBy_ ? labelledBy_->name() : "");
  out.emplace_back("Quiet", describeBool(quiet_));
}

}  // namespace ui
