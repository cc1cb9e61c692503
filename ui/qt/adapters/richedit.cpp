// Rich-text boxes, shown as their plain text (paragraphs as lines) in a
// read-only box with the box's scroll bars, until the formatted view takes
// this place.
#include <QPlainTextEdit>

#include "ui/qt/adapters/adapters.h"
#include "ui/qt/convert.h"
#include "ui/richedit.h"

namespace ui::qt {

namespace {

class RichEditAdapter final : public Adapter {
 public:
  QWidget* create(Control&, QWidget* parent, bool) const override {
    auto* w = new QPlainTextEdit(parent);
    w->setReadOnly(true);
    w->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return w;
  }
  void apply(Control& c, QWidget* w, Prop p, bool all) const override {
    auto& r = static_cast<RichEdit&>(c);
    auto* q = static_cast<QPlainTextEdit*>(w);
    if (all || p == Prop::Lines || p == Prop::Caption) {
      const QString text = qCaption(r.text());
      if (q->toPlainText() != text) q->setPlainText(text);
    }
    if (all || p == Prop::Style) {
      const auto sb = r.scrollBars();
      const bool v = sb == ScrollBars::Vertical || sb == ScrollBars::Both;
      const bool h = sb == ScrollBars::Horizontal || sb == ScrollBars::Both;
      q->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
      q->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
      q->setLineWrapMode(h ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    }
  }
  bool captionNames() const override { return false; }
};

}  // namespace

const Adapter& richEditAdapter() {
  static const RichEditAdapter a;
  return a;
}

}  // namespace ui::qt
