#pragma once
#include "ui/control.h"

namespace ui {

// A horizontal progress bar from its minimum to its maximum.
class Gauge : public Control {
 public:
  Gauge(Control* parent, std::string name);
  const char* kindName() const override { return "Gauge"; }
  int progress() const { return progress_; }
  void setMinValue(int v);
  void setMaxValue(int v);
  void setProgress(int v);
  Color foreColor() const { return fore_; }
  void setForeColor(Color c) {
    fore_ = c;
    changed(Prop::Color);
  }
  // The filled share, 0 to 1.
  double fraction() const;
  void describe(PropertyList& out) const override;

 private:
  int min_ = 0, max_ = 100, progress_ = 0;
  Color fore_ = colors::navy;
};

}  // namespace ui
