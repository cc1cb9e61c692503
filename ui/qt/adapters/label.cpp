// Labels: plain text from the top left, no margins; an auto-sized label
// takes the size of its text (its width, when it wraps).
#include <QLabel>

#include "ui/label.h"
#include "ui/qt/adapters/adapters.h"
#include "ui/qt/convert.h"

namespace ui::qt {

namespace {

void fitLabel(const Label& l, QLabel* q) {
  if (!l.autoSize()) return;
  if (l.wordWrap()) q->resize(l.width(), std::max(1, q->heightForWidth(l.width())));
  else q->resize(q->sizeHint());
}

class LabelAdapter final : public Adapter {
 public:
  QWidget* create(Control&, QWidget* parent, bool) const override {
    auto* w = new QLabel(parent);
    w->setTextFormat(Qt::PlainText);
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    w->setContentsMargins(0, 0, 0, 0);
    w->setMargin(0);
    w->setIndent(0);
    return w;
  }
  void apply(Control& c, QWidget* w, Prop p, bool all) const override {
    auto is = [&](Prop q) { return all || p == q; };
    auto& label = static_cast<Label&>(c);
    auto* q = static_cast<QLabel*>(w);
    if (is(Prop::Caption)) q->setText(qCaption(c.caption()));
    if (is(Prop::Style)) q->setWordWrap(label.wordWrap());
    if (is(Prop::Caption) || is(Prop::Font) || is(Prop::Geometry) || is(Prop::Style)) fitLabel(label, q);
  }
};

}  // namespace

const Adapter& labelAdapter() {
  static const LabelAdapter a;
  return a;
}

}  // namespace ui::qt
