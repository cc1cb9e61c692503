/*
 * Holds a chart's data as one value, signals a change only when the new value differs, and lists
 * title, caption and bars as text properties.
 */
#include "ui/barchart.h"

#include <cstdio>

namespace ui {

BarChart::BarChart(Control* parent, std::string name) : Control(parent, std::move(name)) {
  setBounds(0, 0, 300, 200);
  setColor(colors::white);
}

void BarChart::setData(BarChartData data) {
  if (data == data_) return;
  data_ = std::move(data);
  changed(Prop::Items);
}

void BarChart::describe(PropertyList& out) const {
  Control::describe(out);
  out.emplace_back("Title", describeText(data_.title));
  out.emplace_back("ValueTitle", describeText(data_.valueTitle));
  std::string list;
  for (const Bar& b : data_.bars) {
    if (!list.empty()) list += "; ";
    char value[32];
    std::snprintf(value, sizeof value, "%g", b.value);
    // A marked bar "A" of 2.5 becomes "A=2.5*"; %g keeps six significant digits.
    list += b.label + "=" + value + (b.marked ? "*" : "");
  }
  out.emplace_back("Bars", describeText(list));
}

}  // namespace ui
