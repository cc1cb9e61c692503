#include "ui/edit.h"

#include "ui/application.h"

namespace ui {

Edit::Edit(Control* parent, std::string name) : Control(parent, std::move(name)) {
  setBounds(0, 0, 121, 21);
  setColor(colors::window);
}

// A one-line box holds no control characters: a line break pasted into a
// name would split the line of every file the name is written to.
Text withoutControlChars(const Text& text) {
  Text out;
  out.reserve(text.size());
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 32) out += c;
  return out;
}

void Edit::userType(const Text& typed) {
  setFocus();
  const Text text = withoutControlChars(typed);
  if (text == text_) {
    // What the person sees must match: a backend showing the dropped
    // characters is told the text again.
    if (text != typed) changed(Prop::Text);
    return;
  }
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
