#pragma once
#include "ui/control.h"

namespace ui {

// A check box. Its click handler runs whenever the tick changes, by the
// user or by the program setting it, as the programs rely on.
class CheckBox : public Control {
 public:
  CheckBox(Control* parent, std::string name, const Text& caption = {});
  const char* kindName() const override { return "CheckBox"; }
  bool tabStop() const override { return true; }
  bool checked() const { return checked_; }
  void setChecked(bool v);
  bool userClick(std::string& why) override;
  // The space bar toggles the focused box; other keys go on to the window.
  bool userKey(char& key) override;
  void describe(PropertyList& out) const override;

 private:
  bool checked_ = false;
};

}  // namespace ui
