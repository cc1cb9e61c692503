/*
 * Builds a complete chart from plain data in one pass: fonts, two bar sets, the axes, then the
 * legend. The largest bar found while filling the sets decides the value axis, unless the data
 * fixes its maximum. Series and axes pass to the chart as they are added, so deleting the chart
 * frees them.
 */
#include "ui/qt/barchart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QLegendMarker>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "ui/qt/convert.h"

namespace ui::qt {

namespace {

// Whole-number ticks up to `top`: one a unit up to ten, else five steps.
int tickCountFor(double top) {
  // Nothing to show still needs two ticks, the fewest a value axis takes; newBarChart then uses
  // the range 0 to 1.
  if (top <= 0) return 2;
  const int whole = static_cast<int>(std::ceil(top));
  // Ticks include both ends, hence the one extra: a top of 7 gives 8 ticks, 0 to 7, and a top of
  // 40 gives 6.
  return whole <= 10 ? whole + 1 : 6;
}

}  // namespace

QChart* newBarChart(const BarChartData& data, double pointSize) {
  auto* chart = new QChart();
  chart->setTitle(qText(data.title));
  chart->setBackgroundVisible(false);
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->setAnimationOptions(QChart::NoAnimation);
  QFont font = chart->titleFont();
  if (pointSize > 0) font.setPointSizeF(pointSize);
  QFont titleFont = font;
  titleFont.setBold(true);
  chart->setTitleFont(titleFont);

  auto* plain = new QBarSet(qText(data.barsName));
  auto* marked = new QBarSet(qText(data.markedName));
  plain->setColor(qColor(data.barColor));
  plain->setBorderColor(qColor(data.barColor));
  marked->setColor(qColor(data.markColor));
  marked->setBorderColor(qColor(data.markColor));
  QStringList labels;
  double top = data.axisMax;
  // Each bar adds a value to both sets, 0 in the one it does not belong to, so positions match the
  // labels and the stack is as high as the bar: a marked 5 adds 0 to plain and 5 to marked.
  for (const BarChartData::Bar& b : data.bars) {
    labels << qText(b.label);
    *plain << (b.marked ? 0.0 : b.value);
    *marked << (b.marked ? b.value : 0.0);
    if (data.axisMax <= 0) top = std::max(top, b.value);
  }
  auto* series = new QStackedBarSeries();
  series->append(plain);
  series->append(marked);
  series->setBarWidth(0.7);
  chart->addSeries(series);

  auto* categories = new QBarCategoryAxis();
  categories->append(labels);
  categories->setLabelsFont(font);
  // Question numbers are short: shown whole however many bars there are,
  // never cut to an ellipsis.
  categories->setTruncateLabels(false);
  chart->addAxis(categories, Qt::AlignBottom);
  // A series can be attached only to an axis its chart already has, so addAxis comes first.
  series->attachAxis(categories);
  auto* values = new QValueAxis();
  values->setRange(0, top > 0 ? top : 1);
  values->setTitleText(qText(data.valueTitle));
  values->setTitleFont(font);
  values->setLabelsFont(font);
  if (data.axisMax <= 0) {
    values->setTickCount(tickCountFor(top));
    values->setLabelFormat(QStringLiteral("%d"));
    // Round steps (0, 10, 20 ... rather than 0, 9, 18 ...).
    if (top > 10) values->applyNiceNumbers();
  } else {
    // Six ticks make five equal steps of a fixed range, which need not be whole: a maximum of 1
    // gives 0, 0.2, 0.4 and so on, hence %g.
    values->setTickCount(6);
    values->setLabelFormat(QStringLiteral("%g"));
  }
  chart->addAxis(values, Qt::AlignLeft);
  series->attachAxis(values);

  // The legend names the kinds that have a name.
  const bool showPlain = !data.barsName.empty(), showMarked = !data.markedName.empty();
  chart->legend()->setVisible(showPlain || showMarked);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setFont(font);
  const auto markers = chart->legend()->markers(series);
  // The markers come in the order the sets were appended, plain first.
  if (markers.size() == 2) {
    markers[0]->setVisible(showPlain);
    markers[1]->setVisible(showMarked);
  }
  return chart;
}

}  // namespace ui::qt
