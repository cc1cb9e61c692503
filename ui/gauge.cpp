/*
 * Keeps a progress position inside an adjustable range and reports it as a filled share. When a
 * limit moves past the position, the range setters pull the position along with it.
 */
#include "ui/gauge.h"

#include <algorithm>

namespace ui {

Gauge::Gauge(Control* parent, std::string name) : Control(parent, std::move(name)) {
  setBounds(0, 0, 100, 100);
  setColor(colors::white);
}

void Gauge::setMinValue(int v) {
  min_ = v;
  progress_ = std::max(progress_, min_);
  changed(Prop::Range);
}

void Gauge::setMaxValue(int v) {
  max_ = v;
  progress_ = std::min(progress_, max_);
  changed(Prop::Range);
}

// The position is held inside the range, as the bar can show no other.
void Gauge::setProgress(int v) {
  v = std::max(min_, std::min(v, max_));
  if (v == progress_) return;
  progress_ = v;
  changed(Prop::Progress);
}

double Gauge::fraction() const {
  // An empty range gives 0 instead of a division by zero; a range of 0 to 200 at position 50 gives
  // 0.25.
  if (max_ <= min_) return 0.0;
  return static_cast<double>(progress_ - min_) / (max_ - min_);
}

void Gauge::describe(PropertyList& out) const {
  Control::describe(out);
  out.emplace_back("Min", std::to_string(min_));
  out.emplace_back("Max", std::to_string(max_));
  out.emplace_back("Progress", std::to_string(progress_));
  out.emplace_back("ForeColor", fore_.hex());
}

}  // namespace ui
