/*
 * Links a label with the control it describes through two pointers, `focusControl_` here and
 * `labelledBy_` there, and announces an accessibility change when the link or the caption changes.
 */
#include "ui/label.h"

namespace ui {

Label::Label(Control* parent, std::string name, const Text& caption) : Control(parent, std::move(name)) {
  text_ = caption;
  setBounds(0, 0, 32, 13);
}

Label::~Label() {
  // Without this the control would keep pointing at a destroyed label.
  if (focusControl_) focusControl_->labelledBy_ = nullptr;
}

void Label::setFocusControl(Control* c) {
  if (c == focusControl_) return;
  if (focusControl_) {
    focusControl_->labelledBy_ = nullptr;
    focusControl_->changed(Prop::Accessible);
  }
  focusControl_ = c;
  if (c) {
    c->labelledBy_ = this;
    c->changed(Prop::Accessible);
  }
  changed(Prop::Accessible);
}

// The control's name is this caption.
void Label::setText(const Text& v) {
  // An unchanged caption sends no notice to either control.
  if (v == text_) return;
  Control::setText(v);
  if (focusControl_) focusControl_->changed(Prop::Accessible);
}

void Label::describe(PropertyList& out) const {
  Control::describe(out);
  out.emplace_back("FocusControl", focusControl_ ? focusControl_->name() : "");
}

}  // namespace ui
