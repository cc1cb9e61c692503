// Forms: the window's own surface, under every control of the form, showing
// what the program drew on it (an indicator beside a button). The form
// mirror builds the window around it; where nothing is drawn the client
// area shows through, and the surface takes no mouse events, so a click on
// it is the form's.
#include <algorithm>

#include "ui/form.h"
#include "ui/qt/adapters/adapters.h"
#include "ui/qt/widgets.h"

namespace ui::qt {

namespace {

class FormAdapter final : public Adapter {
 public:
  QWidget* create(Control&, QWidget* parent, bool) const override {
    auto* w = new ImageWidget(parent);
    w->setObjectName(QStringLiteral("surface"));
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->lower();
    return w;
  }
  void apply(Control& c, QWidget* w, Prop p, bool all) const override {
    auto& f = static_cast<Form&>(c);
    if (all || p == Prop::Geometry) w->setGeometry(0, 0, std::max(0, f.width()), std::max(0, f.height()));
    if (all || p == Prop::Picture) static_cast<ImageWidget*>(w)->setPicture(f.canvas(), false);
  }
  bool fills(const Control&) const override { return false; }
};

}  // namespace

const Adapter& formAdapter() {
  static const FormAdapter a;
  return a;
}

}  // namespace ui::qt
