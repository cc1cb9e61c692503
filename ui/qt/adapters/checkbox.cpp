// Check boxes: a click is the model's; the tick shown is the model's.
#include <QCheckBox>

#include "ui/checkbox.h"
#include "ui/qt/adapters/adapters.h"
#include "ui/qt/convert.h"

namespace ui::qt {

namespace {

class CheckBoxAdapter final : public Adapter {
 public:
  QWidget* create(Control& c, QWidget* parent, bool live) const override {
    auto* w = new QCheckBox(parent);
    auto& cb = static_cast<CheckBox&>(c);
    if (live)
      QObject::connect(w, &QCheckBox::clicked, w, [&cb, w] {
        std::string why;
        cb.userClick(why);
        // The tick is the model's, whatever the click did.
        QSignalBlocker block(w);
        w->setChecked(cb.checked());
      });
    return w;
  }
  void apply(Control& c, QWidget* w, Prop p, bool all) const override {
    auto& cb = static_cast<CheckBox&>(c);
    auto* q = static_cast<QCheckBox*>(w);
    if (all || p == Prop::Caption) q->setText(qText(cb.caption()));
    if (all || p == Prop::Checked) {
      QSignalBlocker block(q);
      q->setChecked(cb.checked());
    }
  }
  bool reportsClicks() const override { return true; }
};

}  // namespace

const Adapter& checkBoxAdapter() {
  static const CheckBoxAdapter a;
  return a;
}

}  // namespace ui::qt
