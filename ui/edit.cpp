#include "ui/edit.h"

#include "ui/application.h"

namespace ui {

Edit::Edit(Control* parent, std::string name) : Control(parent, std::move(name)) {
  setBounds(0, 0, 121, 21);
  setColor(colors::window);
}

void Edit::userType(const Text& text) {
  setFocus();
  if (text == text_) return;
  setText(text);
  fire(onChange);
}

bool Edit::userKey(char& key) {
  fire(onKeyPress, key);
  if (key == 0 || readOnly_) return true;
  if (key == '\b') {
    if (!text_.empty()) userType(text_.substr(0, text_.size() - 1));
  } else if (static_cast<unsigned char>(key) >= 32) {
    userType(text_ + key);
  }
  return true;
}

void Edit::describe(PropertyList& out) const {
  Control::describe(out);
  out.emplace_back("PasswordChar", passwordChar_ ? std::string(1, passwordChar_) : "");
  out.emplace_back("ReadOnly", describeBool(readOnly_));
}

}  // namespace ui
