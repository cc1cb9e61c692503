#pragma once
// A bar chart drawn by Qt Charts, for a window or a printed page.
#include <QChart>

#include "ui/barchart.h"

namespace ui::qt {

// A new chart showing `data` (the caller owns it): the bars as two stacked
// sets, the plain ones and the marked ones, so a marked bar stands in its
// own colour at its own place and the legend names both kinds. `pointSize`
// sets the size of its texts (0: Qt's own).
QChart* newBarChart(const BarChartData& data, double pointSize = 0);

}  // namespace ui::qt
