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
// every other key stops here.
bool Button::userKey(char& key) {
  if (key == '\r' || key == ' ') {
    std::string why;
    userClick(why);
  }
  return true;
}

void BitBtn::setGlyph(Picture p) {
  glyph_ = std::move(p);
  changed(Prop::Picture);
}

}  // namespace ui
