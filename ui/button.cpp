#include "ui/button.h"

#include "ui/application.h"

namespace ui {

Button::Button(Control* parent, std::string name, const Text& caption) : Control(parent, std::move(name)) {
  text_ = caption;
  setBounds(0, 0, 75, 25);
}

bool Button::userClick(std::string& why) {
  if (!reachable(why)) return false;
  setFocus();
  fire(onClick);
  return true;
}

// A focused button is the default one: Enter and the space bar press it;
// Escape goes on to the window (its cancel button or close); every other
// key stops here.
bool Button::userKey(char& key) {
  if (key == 27) return false;
  if (key == '\r' || key == ' ') {
    std::string why;
    userClick(why);
  }
  return true;
}

void Button::setDefault(bool v) {
  if (v == default_) return;
  default_ = v;
  changed(Prop::Style);
}

void Button::describe(PropertyList& out) const {
  Control::describe(out);
  out.emplace_back("Default", describeBool(default_));
  out.emplace_back("Cancel", describeBool(cancel_));
}

void BitBtn::setGlyph(Picture p) {
  glyph_ = std::move(p);
  changed(Prop::Picture);
}

}  // namespace ui
