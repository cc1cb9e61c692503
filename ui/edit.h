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

  // The user changed the text (typing or pasting); characters below 32 are
  // dropped. Fires onChange when the text changed.
  void userType(const Text& text);
  bool userKey(char& key) override;

  std::function<void()> onChange;
  std::function<void(char& key)> onKeyPress;

  void describe(PropertyList& out) const override;

 private:
  char passwordChar_ = 0;
  bool readOnly_ = false;
};

}  // namespace ui
