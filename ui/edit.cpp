#include "ui/edit.h"

#include <algorithm>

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

bool Edit::userClick(std::string& why) {
  if (!reachable(why)) return false;
  setFocus();
  fire(onClick);
  return true;
}

bool Edit::userType(const Text& text, std::string& why) {
  if (!reachable(why)) return false;
  if (readOnly_) {
    why = name() + " is read-only";
    return false;
  }
  setFocus();
  const Text kept = withoutControlChars(text);
  // What the person sees must match: a backend showing the dropped
  // characters is told the text again.
  if (kept == text_ && kept != text) changed(Prop::Caption);
  changeText(kept);
  return true;
}

void Edit::changeText(const Text& text) {
  if (text == text_) return;
  setText(text);
  fire(onChange);
}

// Enter and Escape type nothing: unless the box's handler swallows them
// they go on to the window (its default or cancel button).
bool Edit::userKey(char& key) {
  std::size_t caret = 0;
  userKeyAt(key, text_.size(), text_.size(), caret);
  return key != '\r' && key != 27;
}

void Edit::userKeyAt(char& key, std::size_t from, std::size_t to, std::size_t& caret) {
  from = std::min(from, text_.size());
  to = std::clamp(to, from, text_.size());
  caret = to;
  fire(onKeyPress, key);
  if (key == 0 || readOnly_) return;
  if (key == '\b') {
    // Backspace takes the selection, or the character before the caret.
    if (from == to && from > 0) --from;
    caret = from;
    changeText(text_.substr(0, from) + text_.substr(to));
  } else if (static_cast<unsigned char>(key) >= 32) {
    caret = from + 1;
    changeText(text_.substr(0, from) + key + text_.substr(to));
  }
}

void Edit::describe(PropertyList& out) const {
  Control::describe(out);
  out.emplace_back("PasswordChar", passwordChar_ ? std::string(1, passwordChar_) : "");
  out.emplace_back("ReadOnly", describeBool(readOnly_));
}

}  // namespace ui
