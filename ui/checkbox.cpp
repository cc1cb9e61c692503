/*
 * Sends clicks and the space bar through setChecked, which stores the tick, tells the backend and
 * then runs onClick.
 */
#include "ui/checkbox.h"

#include "ui/application.h"

namespace ui {

CheckBox::CheckBox(Control* parent, std::string name, const Text& caption)
    : Control(parent, std::move(name)) {
  text_ = caption;
  setBounds(0, 0, 97, 17);
}

void CheckBox::setChecked(bool v) {
  // Setting the same value again runs no handler; after a real change onClick already sees the new
  // state.
  if (v == checked_) return;
  checked_ = v;
  changed(Prop::Checked);
  fire(onClick);
}

bool CheckBox::userClick(std::string& why) {
  if (!reachable(why)) return false;
  setFocus();
  setChecked(!checked_);
  return true;
}

bool CheckBox::userKey(char& key) {
  if (key != ' ') return false;
  std::string why;
  userClick(why);
  return true;
}

void CheckBox::describe(PropertyList& out) const {
  Control::describe(out);
  out.emplace_back("Checked", describeBool(checked_));
}

}  // namespace ui
