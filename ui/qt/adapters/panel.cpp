// Panels: a filled area with a bevel and a centred caption.
#include "ui/panel.h"
#include "ui/qt/adapters/adapters.h"
#include "ui/qt/convert.h"
#include "ui/qt/widgets.h"

namespace ui::qt {

namespace {

class PanelAdapter final : public Adapter {
 public:
  QWidget* create(Control&, QWidget* parent, bool) const override { return new PanelWidget(parent); }
  // FormMirror::apply sets geometry, font and colours before it calls this, so only the caption
  // and the bevel are left.
  void apply(Control& c, QWidget* w, Prop p, bool all) const override {
    auto& pn = static_cast<Panel&>(c);
    auto* q = static_cast<PanelWidget*>(w);
    if (all || p == Prop::Caption) q->setCaption(qCaption(pn.caption()));
    if (all || p == Prop::Style) q->setBevel(pn.bevel());
  }
  // Makes setColors put the panel's colour into the palette and fill the background with it.
  bool fills(const Control&) const override { return true; }
};

}  // namespace

const Adapter& panelAdapter() {
  static const PanelAdapter a;
  return a;
}

}  // namespace ui::qt
