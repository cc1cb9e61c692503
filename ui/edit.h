#pragma once
#include "ui/control.h"

namespace ui {

// A one-line edit box; with a password character it masks what is typed.
// `text` without its characters below 32.
Text withoutControlChars(const Text& text);

class Edit : public Control {
 public:
  Edit(Control* parent, std::string name);
  const char* kindName() const override { return "Edit"; }
  bool captionNames() const override { return false; }
  bool tabStop() const override { return true; }
  char passwordChar() const { return passwordChar_; }
  void setPasswordChar(char c) {
    passwordChar_ = c;
    changed(Prop::Style);
  }
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool v) {
    readOnly_ = v;
    changed(Prop::Style);
  }
  void clear() { setText({}); }

  // The user replaces the text by typing or pasting; characters below 32 are
  // dropped; fires onChange when the text changed. Refused (false with the
  // reason) where a person could not type: an unreachable or a read-only box.
  bool userType(const Text& text, std::string& why);
  // A click puts the caret into the box.
  bool userClick(std::string& why) override;
  // A key typed with the caret at the end of the text; Enter and Escape,
  // unless swallowed, go on to the window.
  bool userKey(char& key) override;
  // A key typed over the characters [from, to) (the caret where from == to):
  // onKeyPress sees it first and may change or swallow it; a read-only box
  // then keeps its text. `caret` is where the caret stands afterwards.
  void userKeyAt(char& key, std::size_t from, std::size_t to, std::size_t& caret);

  std::function<void()> onChange;
  std::function<void(char& key)> onKeyPress;

  void describe(PropertyList& out) const override;

 private:
  void changeText(const Text& text);

  char passwordChar_ = 0;
  bool readOnly_ = false;
};

}  // namespace ui
