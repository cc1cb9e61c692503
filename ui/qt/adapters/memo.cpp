// Memos: lines of text the user reads and selects; scroll bars and frame as
// the memo says, the first shown line kept in step with the model.
#include <QPlainTextEdit>
#include <QScrollBar>

#include "ui/memo.h"
#include "ui/qt/adapters/adapters.h"
#include "ui/qt/convert.h"

namespace ui::qt {

namespace {

class MemoAdapter final : public Adapter {
 public:
  QWidget* create(Control&, QWidget* parent, bool) const override {
    auto* w = new QPlainTextEdit(parent);
    w->setReadOnly(true);
    // Comes after setReadOnly, which sets the interaction flags itself and would undo this choice.
    w->setTextInteractionFlags(Qt::TextSelectableByMouse);
    w->document()->setDocumentMargin(2);
    return w;
  }
  void apply(Control& c, QWidget* w, Prop p, bool all) const override {
    auto is = [&](Prop q) { return all || p == q; };
    auto& m = static_cast<Memo&>(c);
    auto* q = static_cast<QPlainTextEdit*>(w);
    if (is(Prop::Lines) || is(Prop::Caption)) {
      QStringList lines;
      for (const Text& line : m.lines()) lines << qText(line);
      const QString text = lines.join(QChar('\n'));
      // setPlainText drops the selection and scrolls back to the top, so it runs only when the
      // joined text differs; an update that brings the same lines leaves the user's selection
      // alone.
      if (q->toPlainText() != text) q->setPlainText(text);
    }
    if (is(Prop::Style)) {
      q->setFrameShape(m.bordered() ? QFrame::StyledPanel : QFrame::NoFrame);
      const auto sb = m.scrollBars();
      const bool v = sb == ScrollBars::Vertical || sb == ScrollBars::Both;
      const bool h = sb == ScrollBars::Horizontal || sb == ScrollBars::Both;
      q->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      q->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      // With a horizontal bar long lines stay whole and are scrolled; without one they wrap at the
      // widget's width.
      q->setLineWrapMode(h ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    }
    // Runs after the text and the wrap mode are set, since both change the bar's range and
    // setValue clamps to it. The bar of a QPlainTextEdit counts lines, not pixels, so topLine goes
    // in as it is.
    if (is(Prop::Lines) || is(Prop::Caption) || is(Prop::Selection) || is(Prop::Style))
      q->verticalScrollBar()->setValue(m.topLine());
  }
};

}  // namespace

const Adapter& memoAdapter() {
  static const MemoAdapter a;
  return a;
}

}  // namespace ui::qt
