// Rich-text boxes: a read-only QTextEdit showing the box's document
// formatted; every new content is shown from its top.
#include <QScrollBar>
#include <QTextEdit>

#include "ui/qt/adapters/adapters.h"
#include "ui/qt/richedit_html.h"
#include "ui/richedit.h"

namespace ui::qt {

namespace {

class RichEditAdapter final : public Adapter {
 public:
  QWidget* create(Control&, QWidget* parent, bool) const override {
    auto* w = new QTextEdit(parent);
    w->setReadOnly(true);
    w->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return w;
  }
  void apply(Control& c, QWidget* w, Prop p, bool all) const override {
    auto& r = static_cast<RichEdit&>(c);
    auto* q = static_cast<QTextEdit*>(w);
    // Style is handled before the content, so on the first call the document is filled with its
    // wrap mode already chosen: no wrapping with a horizontal bar, else wrapping at the widget's
    // width.
    if (all || p == Prop::Style) {
      const auto sb = r.scrollBars();
      const bool v = sb == ScrollBars::Vertical || sb == ScrollBars::Both;
      const bool h = sb == ScrollBars::Horizontal || sb == ScrollBars::Both;
      q->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      q->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      q->setLineWrapMode(h ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    }
    // The old and new content are not compared, unlike in the memo: each such update rebuilds the
    // document, and a selection in it is lost.
    if (all || p == Prop::Lines || p == Prop::Caption) {
      q->setHtml(richTextHtml(r.document()));
      // Must follow setHtml each time, since it works on the document that call has just filled.
      setHangingTabs(*q->document());
      q->verticalScrollBar()->setValue(0);
    }
  }
};

}  // namespace

const Adapter& richEditAdapter() {
  static const RichEditAdapter a;
  return a;
}

}  // namespace ui::qt
