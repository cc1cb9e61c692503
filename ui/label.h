#pragma once
#include "ui/control.h"

namespace ui {

// A line of text on the parent's colour; with auto-size on (the default) its
// size follows its caption.
class Label : public Control {
 public:
  Label(Control* parent, std::string name, const Text& caption = {});
  const char* kindName() const override { return "Label"; }
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool v) {
    autoSize_ = v;
    changed(Prop::Geometry);
  }
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool v) {
    wordWrap_ = v;
    changed(Prop::Style);
  }
  // The control this label describes: its caption names that control for
  // screen readers, and the label is "labelled by" for it.
  Control* focusControl() const { return focusControl_; }
  void setFocusControl(Control* c);
  void setText(const Text& v) override;
  ~Label() override;
  void describe(PropertyList& out) const override;

 private:
  friend class Control;
  Control* focusControl_ = nullptr;
  bool autoSize_ = true;
  bool wordWrap_ = false;
};

}  // namespace ui
