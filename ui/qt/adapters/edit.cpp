// Edit boxes: the model decides every change of the text. Keys typed in the
// box edit the model's text at the box's caret or selection (the box then
// shows the model's text); a paste or a drop reaches the model as typing,
// which keeps no control characters.
// Password boxes mask with the edit's own character.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <map>

#include "ui/edit.h"
#include "ui/form.h"
#include "ui/qt/adapters/adapters.h"
#include "ui/qt/convert.h"

namespace ui::qt {

namespace {

// The masking character of password boxes is the edit's own, not the
// style's bullet.
class PasswordStyle : public QProxyStyle {
 public:
  explicit PasswordStyle(QChar mask) : mask_(mask) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    if (hint == QStyle::SH_LineEdit_PasswordCharacter) return mask_.unicode();
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }

 private:
  QChar mask_;
};

QStyle* passwordStyle(char c) {
  static std::map<char, QStyle*> styles;
  QStyle*& s = styles[c];
  if (!s) {
    const QString m = qText(Text(1, c));
    s = new PasswordStyle(m.isEmpty() ? QChar('*') : m[0]);
    s->setParent(qApp);
  }
  return s;
}

// One character of the box is one byte of the model's text.
void typeKey(Edit& edit, QLineEdit* q, char ch) {
  std::string why;
  if (!edit.reachable(why)) return;
  if (!edit.focused()) edit.setFocus();
  std::size_t from = static_cast<std::size_t>(q->cursorPosition()), to = from;
  if (q->hasSelectedText()) {
    from = static_cast<std::size_t>(q->selectionStart());
    to = from + static_cast<std::size_t>(q->selectedText().size());
  }
  std::size_t caret = to;
  edit.userKeyAt(ch, from, to, caret);
  const QString t = qText(edit.text());
  if (q->text() != t) q->setText(t);
  q->setCursorPosition(static_cast<int>(caret));
}

class EditAdapter final : public Adapter {
 public:
  QWidget* create(Control& c, QWidget* parent, bool live) const override {
    auto* w = new QLineEdit(parent);
    auto& e = static_cast<Edit&>(c);
    if (live)
      QObject::connect(w, &QLineEdit::textEdited, w, [&e, w](const QString& s) {
        std::string why;
        e.userType(toText(s), why);
        // Refused, or control characters dropped from a paste: the box shows
        // the model's text again.
        const QString t = qText(e.text());
        if (w->text() != t) w->setText(t);
      });
    return w;
  }
  void apply(Control& c, QWidget* w, Prop p, bool all) const override {
    auto is = [&](Prop q) { return all || p == q; };
    auto& e = static_cast<Edit&>(c);
    auto* q = static_cast<QLineEdit*>(w);
    if (is(Prop::Caption)) {
      const QString t = qText(e.text());
      if (q->text() != t) q->setText(t);
    }
    if (is(Prop::Style)) {
      q->setReadOnly(e.readOnly());
      if (e.passwordChar()) {
        q->setStyle(passwordStyle(e.passwordChar()));
        q->setEchoMode(QLineEdit::Password);
      } else {
        q->setEchoMode(QLineEdit::Normal);
      }
    }
  }
  // Caret keys and Control combinations (the clipboard) are the box's own;
  // Alt combinations go to the menu bar; Enter and Escape to the window.
  KeyRoute key(Control& c, QWidget* w, QKeyEvent& e) const override {
    const auto ch = keyChar(e);
    if (!ch || (e.modifiers() & (Qt::AltModifier | Qt::MetaModifier | Qt::ControlModifier)))
      return KeyRoute::Widget;
    // Enter and Escape type nothing: the window's default or cancel button.
    if (*ch == '\r' || *ch == 27) return KeyRoute::Form;
    typeKey(static_cast<Edit&>(c), static_cast<QLineEdit*>(w), *ch);
    return KeyRoute::Taken;
  }
};

}  // namespace

const Adapter& editAdapter() {
  static const EditAdapter a;
  return a;
}

}  // namespace ui::qt
