#pragma once
#include <vector>

#include "ui/control.h"

namespace ui {

// What a bar chart shows: vertical bars, one a category, on a value axis
// from zero. A bar may be marked: it is drawn in the marking colour, and the
// legend names both kinds.
struct BarChartData {
  struct Bar {
    Text label;
    double value = 0;
    bool marked = false;
    bool operator==(const Bar&) const = default;
  };
  Text title;
  // The value axis's caption, and the highest value it shows (0: the
  // highest bar's, with whole-number ticks).
  Text valueTitle;
  double axisMax = 0;
  // The legend's names of the bars and of the marked bars (an empty name
  // leaves the kind out of the legend).
  Text barsName, markedName;
  Color barColor = Color::rgb(70, 120, 190), markColor = Color::rgb(200, 60, 50);
  std::vector<Bar> bars;
  bool operator==(const BarChartData&) const = default;
};

class BarChart : public Control {
 public:
  using Bar = BarChartData::Bar;

  BarChart(Control* parent, std::string name);
  const char* kindName() const override { return "BarChart"; }
  bool captionNames() const override { return false; }

  const BarChartData& data() const { return data_; }
  void setData(BarChartData data);

  // Title, ValueTitle and Bars ("label=value" joined by "; ", a marked bar
  // with "*" after its value).
  void describe(PropertyList& out) const override;

 private:
  BarChartData data_;
};

}  // namespace ui
