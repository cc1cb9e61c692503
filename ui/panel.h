#pragma once
#include "ui/control.h"

namespace ui {

// A plain area holding other controls.
class Panel : public Control {
 public:
  Panel(Control* parent, std::string name);
  const char* kindName() const override { return "Panel"; }
  bool bevel() const { return bevel_; }
  void setBevel(bool v) {
    bevel_ = v;
    changed(Prop::Style);
  }

 private:
  bool bevel_ = true;
};

}  // namespace ui
