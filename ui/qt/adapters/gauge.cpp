// Progress gauges: the filled share in the gauge's colours.
#include "ui/gauge.h"
#include "ui/qt/adapters/adapters.h"
#include "ui/qt/widgets.h"

namespace ui::qt {

namespace {

class GaugeAdapter final : public Adapter {
 public:
  QWidget* create(Control&, QWidget* parent, bool) const override { return new GaugeWidget(parent); }
  void apply(Control& c, QWidget* w, Prop p, bool all) const override {
    auto& g = static_cast<Gauge&>(c);
    // The widget takes the share and both colours in one call, so a change of colour alone sends
    // the share again too.
    if (all || p == Prop::Progress || p == Prop::Range || p == Prop::Color)
      static_cast<GaugeWidget*>(w)->set(g.fraction(), g.color(), g.foreColor());
  }
};

}  // namespace

const Adapter& gaugeAdapter() {
  // findAdapter hands out this object's address, so it must outlive the call.
  static const GaugeAdapter a;
  return a;
}

}  // namespace ui::qt
