#pragma once
#include "ui/control.h"
#include "ui/picture.h"

namespace ui {

// A push button. A click takes the focus; a handler that disables the
// button leaves the focus with nobody, so the next key reaches the form.
class Button : public Control {
 public:
  Button(Control* parent, std::string name, const Text& caption = {});
  const char* kindName() const override { return "Button"; }
  bool tabStop() const override { return true; }
  bool userClick(std::string& why) override;
  bool userKey(char& key) override;

  // The window's default button: Enter pressed in the window (not on
  // another button) presses it while it is usable.
  bool isDefault() const { return default_; }
  void setDefault(bool v);
  // The window's cancel button: Escape presses it while it is usable.
  bool isCancel() const { return cancel_; }
  void setCancel(bool v) { cancel_ = v; }

  void describe(PropertyList& out) const override;

 private:
  bool default_ = false;
  bool cancel_ = false;
};

// A button with a small picture beside its caption.
class BitBtn : public Button {
 public:
  using Button::Button;
  const char* kindName() const override { return "BitBtn"; }
  const Picture& glyph() const { return glyph_; }
  void setGlyph(Picture p);

 private:
  Picture glyph_;
};

}  // namespace ui
