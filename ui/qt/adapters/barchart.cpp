// Bar charts: a chart view showing the chart of the model's data.
#include <QChartView>

#include "ui/barchart.h"
#include "ui/qt/adapters/adapters.h"
#include "ui/qt/barchart.h"

namespace ui::qt {

namespace {

class BarChartAdapter final : public Adapter {
 public:
  QWidget* create(Control&, QWidget* parent, bool) const override {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
  }
  void apply(Control& c, QWidget* w, Prop p, bool all) const override {
    // A change of the data builds a whole new chart.
    if (!all && p != Prop::Items) return;
    auto* view = static_cast<QChartView*>(w);
    // setChart hands the previous chart back to the caller, so it is fetched first and deleted
    // only after the swap; on creation it is the empty chart the view made for itself.
    QChart* old = view->chart();
    view->setChart(newBarChart(static_cast<BarChart&>(c).data()));
    delete old;
  }
};

}  // namespace

const Adapter& barChartAdapter() {
  static const BarChartAdapter a;
  return a;
}

}  // namespace ui::qt
