#include "ui/qt/form_mirror.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <map>
#include <unordered_set>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/gauge.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/menu.h"
#include "ui/panel.h"
#include "ui/qt/convert.h"
#include "ui/qt/menu_mirror.h"
#include "ui/qt/widgets.h"
#include "ui/stringgrid.h"

namespace ui::qt {

namespace {

// Captions keep Windows line ends; widgets want plain line feeds.
QString caption(const Text& t) {
  QString s = qText(t);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}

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

void setColors(QWidget* w, const Control& c, bool fill) {
  QPalette pal = w->palette();
  const QColor back = qColor(c.color()), fore = qColor(c.font().color);
  if (fill)
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, back);
  // Disabled texts keep the style's grey.
  for (auto group : {QPalette::Active, QPalette::Inactive})
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      pal.setColor(group, role, fore);
  w->setPalette(pal);
  w->setAutoFillBackground(fill);
}

QWidget* viewportOf(QWidget* w) {
  auto* area = qobject_cast<QAbstractScrollArea*>(w);
  return area ? area->viewport() : nullptr;
}

void fitLabel(const Label& l, QLabel* q) {
  if (!l.autoSize()) return;
  if (l.wordWrap()) q->resize(l.width(), std::max(1, q->heightForWidth(l.width())));
  else q->resize(q->sizeHint());
}

bool userFocusReason(Qt::FocusReason r) {
  return r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason ||
         r == Qt::ShortcutFocusReason;
}

}  // namespace

FormMirror::FormMirror(Form& form, bool live)
    : form_(form), live_(live), window_(std::make_unique<FormWindow>()) {
  window_->setObjectName(QString::fromStdString(form.name()));
  if (live_) window_->onCloseBox = [this] { form_.close(); };
  watch(window_.get(), &form_);
  watch(window_->client(), &form_);
  applyWindowStyle();
  applyForm(Prop::Caption, true);
  buildChildren(form_, window_->client());
  buildMenu();
  applyForm(Prop::Geometry, false);
}

FormMirror::~FormMirror() {
  dying_ = true;
  for (auto& [object, control] : owners_) object->removeEventFilter(this);
  owners_.clear();
  menu_.reset();
  window_.reset();
}

QWidget* FormMirror::widget(const Component& c) const {
  if (&c == &form_) return window_.get();
  auto it = widgets_.find(&c);
  return it == widgets_.end() ? nullptr : it->second.data();
}

void FormMirror::watch(QObject* o, Control* c) {
  owners_[o] = c;
  if (live_) o->installEventFilter(this);
}

void FormMirror::buildChildren(Component& parent, QWidget* parentWidget) {
  for (Component* child : parent.children()) {
    auto* c = dynamic_cast<Control*>(child);
    if (!c || widgets_.count(c)) continue;
    QWidget* w = create(*c, parentWidget);
    w->setObjectName(QString::fromStdString(c->name()));
    widgets_[c] = w;
    watch(w, c);
    if (QWidget* vp = viewportOf(w)) watch(vp, c);
    apply(*c, w, Prop::Caption, true);
    w->raise();
    buildChildren(*c, w);
  }
}

QWidget* FormMirror::create(Control& c, QWidget* parent) {
  if (auto* b = dynamic_cast<Button*>(&c)) {
    auto* w = new QPushButton(parent);
    w->setAutoDefault(false);
    if (live_)
      QObject::connect(w, &QPushButton::clicked, w, [b] {
        std::string why;
        b->userClick(why);
      });
    return w;
  }
  if (dynamic_cast<Label*>(&c)) {
    auto* w = new QLabel(parent);
    w->setTextFormat(Qt::PlainText);
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    w->setContentsMargins(0, 0, 0, 0);
    w->setMargin(0);
    w->setIndent(0);
    return w;
  }
  if (auto* e = dynamic_cast<Edit*>(&c)) {
    auto* w = new QLineEdit(parent);
    if (live_)
      QObject::connect(w, &QLineEdit::textEdited, w, [e](const QString& s) { e->userType(toText(s)); });
    return w;
  }
  if (dynamic_cast<Memo*>(&c)) {
    auto* w = new QPlainTextEdit(parent);
    w->setReadOnly(true);
    w->setTextInteractionFlags(Qt::TextSelectableByMouse);
    w->document()->setDocumentMargin(2);
    return w;
  }
  if (auto* cb = dynamic_cast<CheckBox*>(&c)) {
    auto* w = new QCheckBox(parent);
    if (live_)
      QObject::connect(w, &QCheckBox::clicked, w, [cb, w] {
        std::string why;
        cb->userClick(why);
        // The tick is the model's, whatever the click did.
        QSignalBlocker block(w);
        w->setChecked(cb->checked());
      });
    return w;
  }
  if (dynamic_cast<Panel*>(&c)) return new PanelWidget(parent);
  if (dynamic_cast<Gauge*>(&c)) return new GaugeWidget(parent);
  if (dynamic_cast<Image*>(&c)) return new ImageWidget(parent);
  if (auto* g = dynamic_cast<StringGrid*>(&c)) {
    auto* w = new GridView(*g, parent);
    if (live_)
      w->onRowClick = [g](int row, bool dbl) {
        std::string why;
        // The press before a double click has selected the row already.
        if (dbl && row == g->row()) g->userDoubleClick(why);
        else g->userSelect(row, dbl, why);
      };
    return w;
  }
  // A control this backend has no special widget for: its area and colour.
  auto* w = new QWidget(parent);
  return w;
}

void FormMirror::apply(Control& c, QWidget* w, Prop p, bool all) {
  auto is = [&](Prop q) { return all || p == q; };
  auto* label = dynamic_cast<Label*>(&c);
  if (is(Prop::Geometry)) w->setGeometry(c.left(), c.top(), std::max(0, c.width()), std::max(0, c.height()));
  if (is(Prop::Enabled)) w->setEnabled(c.enabled());
  if (is(Prop::Hint)) w->setToolTip(c.showHint() ? caption(c.hint()) : QString());
  if (is(Prop::Font)) w->setFont(qFont(c.font()));
  if (is(Prop::Font) || is(Prop::Color)) {
    const bool fill = c.hasOwnColor() || dynamic_cast<Button*>(&c) || dynamic_cast<Panel*>(&c);
    setColors(w, c, fill && !dynamic_cast<Image*>(&c));
  }
  if (is(Prop::Cursor)) {
    const QCursor cur = qCursor(c.cursor());
    w->setCursor(cur);
    if (QWidget* vp = viewportOf(w)) vp->setCursor(cur);
  }
  if (is(Prop::Caption) && !dynamic_cast<Edit*>(&c) && !dynamic_cast<Memo*>(&c) &&
      !dynamic_cast<StringGrid*>(&c))
    w->setAccessibleName(qText(c.caption()));
  if (all && live_ && c.onMouseMove) {
    w->setMouseTracking(true);
    if (QWidget* vp = viewportOf(w)) vp->setMouseTracking(true);
  }

  if (auto* b = qobject_cast<QPushButton*>(w)) {
    if (is(Prop::Caption)) b->setText(qText(c.caption()));
    if (auto* bb = dynamic_cast<BitBtn*>(&c); bb && is(Prop::Picture)) {
      QImage img = toQImage(bb->glyph());
      if (img.isNull()) {
        b->setIcon(QIcon());
      } else {
        // The glyph's bottom-left pixel is its see-through colour.
        QImage glyph = img.convertToFormat(QImage::Format_ARGB32);
        const QRgb clear = glyph.pixel(0, glyph.height() - 1);
        for (int y = 0; y < glyph.height(); ++y) {
          auto* line = reinterpret_cast<QRgb*>(glyph.scanLine(y));
          for (int x = 0; x < glyph.width(); ++x)
            if (line[x] == clear) line[x] = qRgba(0, 0, 0, 0);
        }
        b->setIcon(QIcon(QPixmap::fromImage(glyph)));
        b->setIconSize(img.size());
      }
    }
  } else if (auto* q = qobject_cast<QLabel*>(w); q && label) {
    if (is(Prop::Caption)) q->setText(caption(c.caption()));
    if (is(Prop::Style)) q->setWordWrap(label->wordWrap());
    if (is(Prop::Caption) || is(Prop::Font) || is(Prop::Geometry) || is(Prop::Style)) fitLabel(*label, q);
  } else if (auto* e = dynamic_cast<Edit*>(&c)) {
    auto* q = static_cast<QLineEdit*>(w);
    if (is(Prop::Caption)) {
      const QString t = qText(e->text());
      if (q->text() != t) q->setText(t);
    }
    if (is(Prop::Style)) {
      q->setReadOnly(e->readOnly());
      if (e->passwordChar()) {
        q->setStyle(passwordStyle(e->passwordChar()));
        q->setEchoMode(QLineEdit::Password);
      } else {
        q->setEchoMode(QLineEdit::Normal);
      }
    }
  } else if (auto* m = dynamic_cast<Memo*>(&c)) {
    auto* q = static_cast<QPlainTextEdit*>(w);
    if (is(Prop::Lines) || is(Prop::Caption)) {
      QStringList lines;
      for (const Text& line : m->lines()) lines << qText(line);
      const QString text = lines.join(QChar('\n'));
      if (q->toPlainText() != text) q->setPlainText(text);
    }
    if (is(Prop::Style)) {
      q->setFrameShape(m->bordered() ? QFrame::StyledPanel : QFrame::NoFrame);
      const auto sb = m->scrollBars();
      const bool v = sb == ScrollBars::Vertical || sb == ScrollBars::Both;
      const bool h = sb == ScrollBars::Horizontal || sb == ScrollBars::Both;
      q->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      q->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      q->setLineWrapMode(h ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    }
    if (is(Prop::Lines) || is(Prop::Caption) || is(Prop::Selection) || is(Prop::Style))
      q->verticalScrollBar()->setValue(m->topLine());
  } else if (auto* cb = dynamic_cast<CheckBox*>(&c)) {
    auto* q = static_cast<QCheckBox*>(w);
    if (is(Prop::Caption)) q->setText(qText(cb->caption()));
    if (is(Prop::Checked)) {
      QSignalBlocker block(q);
      q->setChecked(cb->checked());
    }
  } else if (auto* pn = dynamic_cast<Panel*>(&c)) {
    auto* q = static_cast<PanelWidget*>(w);
    if (is(Prop::Caption)) q->setCaption(caption(pn->caption()));
    if (is(Prop::Style)) q->setBevel(pn->bevel());
  } else if (auto* g = dynamic_cast<Gauge*>(&c)) {
    if (is(Prop::Progress) || is(Prop::Range) || is(Prop::Color))
      static_cast<GaugeWidget*>(w)->set(g->fraction(), g->color(), g->foreColor());
  } else if (auto* im = dynamic_cast<Image*>(&c)) {
    if (is(Prop::Picture) || is(Prop::Geometry))
      static_cast<ImageWidget*>(w)->setPicture(im->picture(), im->stretch());
  } else if (auto* sg = dynamic_cast<StringGrid*>(&c)) {
    auto* q = static_cast<GridView*>(w);
    if (is(Prop::Layout)) q->gridModel()->reload();
    if (is(Prop::Layout) || is(Prop::Color) || is(Prop::Font)) q->relayout();
    if (is(Prop::Cells) || is(Prop::Color) || is(Prop::Style) || is(Prop::Font) || is(Prop::Selection))
      q->gridModel()->refresh();
    if (is(Prop::Selection) || is(Prop::Layout)) q->showRow(sg->row());
  }
  // Visible last, so a widget appears with everything else in place.
  if (is(Prop::Visible)) w->setVisible(c.visible());
}

void FormMirror::applyWindowStyle() {
  const bool sizeable = form_.borderStyle() == BorderStyle::Sizeable;
  Qt::WindowFlags f = (form_.borderStyle() == BorderStyle::Dialog ? Qt::Dialog : Qt::Window) |
                      Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint;
  if (form_.minimizeBox()) f |= Qt::WindowMinimizeButtonHint;
  if (form_.maximizeBox() && sizeable) f |= Qt::WindowMaximizeButtonHint;
  if (!windowStyled_ || window_->windowFlags() != f) {
    const bool shown = window_->isVisible();
    if (!shown) window_->setWindowFlags(f);
    windowStyled_ = true;
  }
  window_->setClientSize(form_.width(), form_.height(), !sizeable);
}

void FormMirror::applyForm(Prop p, bool all) {
  auto is = [&](Prop q) { return all || p == q; };
  QWidget* client = window_->client();
  if (is(Prop::Geometry))
    window_->setClientSize(form_.width(), form_.height(), form_.borderStyle() != BorderStyle::Sizeable);
  if (is(Prop::Caption)) {
    window_->setWindowTitle(qText(form_.caption()));
    window_->setAccessibleName(qText(form_.caption()));
  }
  if (is(Prop::Enabled)) window_->setEnabled(form_.enabled());
  if (is(Prop::Font)) client->setFont(qFont(form_.font()));
  if (is(Prop::Font) || is(Prop::Color)) setColors(client, form_, true);
  if (is(Prop::Hint)) client->setToolTip(form_.showHint() ? caption(form_.hint()) : QString());
  if (is(Prop::Cursor)) client->setCursor(qCursor(form_.cursor()));
  if (is(Prop::Focus) && !all) syncFocus();
}

void FormMirror::buildMenu() {
  MainMenu* menu = nullptr;
  for (Component* c : form_.children())
    if ((menu = dynamic_cast<MainMenu*>(c))) break;
  std::unique_ptr<MenuMirror> old = std::move(menu_);
  if (menu) {
    menu_ = std::make_unique<MenuMirror>(*menu, live_);
    window_->setMenuBar(menu_->bar());
  } else {
    window_->setMenuBar(nullptr);
  }
  // The old bar went with setMenuBar.
  old.reset();
}

void FormMirror::update(Component& c, Prop p) {
  if (dying_) return;
  if (&c == &form_) {
    applyForm(p, false);
    return;
  }
  if (auto* item = dynamic_cast<MenuItem*>(&c)) {
    if (!menu_ || !menu_->update(*item)) queueSync();
    return;
  }
  if (dynamic_cast<MainMenu*>(&c)) {
    queueSync();
    return;
  }
  auto* ctl = dynamic_cast<Control*>(&c);
  if (!ctl) return;
  QWidget* w = widget(c);
  if (!w) {
    queueSync();
    return;
  }
  apply(*ctl, w, p, false);
}

void FormMirror::queueSync() {
  if (syncQueued_) return;
  syncQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    syncQueued_ = false;
    sync();
  });
}

void FormMirror::sync() {
  if (dying_) return;
  // Components still on the form; widgets of the others go (their
  // components are gone, so they are never looked at again).
  std::unordered_set<const Component*> alive;
  std::function<void(const Component&)> walk = [&](const Component& parent) {
    for (const Component* child : parent.children()) {
      alive.insert(child);
      walk(*child);
    }
  };
  walk(form_);
  std::vector<QPointer<QWidget>> dead;
  for (auto it = widgets_.begin(); it != widgets_.end();) {
    if (alive.count(it->first)) {
      ++it;
      continue;
    }
    dead.push_back(it->second);
    it = widgets_.erase(it);
  }
  for (auto it = owners_.begin(); it != owners_.end();) {
    if (it->second != &form_ && !alive.count(it->second)) it = owners_.erase(it);
    else ++it;
  }
  for (auto& w : dead) delete w.data();
  std::function<void(Component&, QWidget*)> grow = [&](Component& parent, QWidget* pw) {
    buildChildren(parent, pw);
    for (Component* child : parent.children())
      if (QWidget* w = widget(*child); w && child != &form_) grow(*child, w);
  };
  grow(form_, window_->client());
  restack(form_);
  buildMenu();
  applyForm(Prop::Geometry, false);
  syncFocus();
}

void FormMirror::restack(Component& parent) {
  for (Component* child : parent.children()) {
    if (QWidget* w = widget(*child)) {
      w->raise();
      restack(*child);
    }
  }
}

void FormMirror::syncFocus() {
  if (dying_ || !live_) return;
  Control* active = form_.activeControl();
  QWidget* target = active ? widget(*active) : nullptr;
  if (target && active->usable() && target->isEnabled()) {
    if (window_->focusWidget() != target) target->setFocus(Qt::OtherFocusReason);
  } else if (QWidget* f = window_->focusWidget()) {
    f->clearFocus();
  }
}

void FormMirror::queueFocusSync() {
  if (focusQueued_) return;
  focusQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    focusQueued_ = false;
    syncFocus();
  });
}

bool FormMirror::eventFilter(QObject* watched, QEvent* e) {
  if (dying_) return false;
  auto it = owners_.find(watched);
  if (it == owners_.end()) return false;
  Control* c = it->second;
  switch (e->type()) {
    case QEvent::FocusIn: {
      if (c == &form_) return false;
      auto* fe = static_cast<QFocusEvent*>(e);
      // A person moved the focus; otherwise Qt chose a widget itself (on
      // activation, say) and the form's own choice is put back.
      if (userFocusReason(fe->reason()) && c->usable()) c->setFocus();
      else if (form_.activeControl() != c) queueFocusSync();
      return false;
    }
    case QEvent::KeyPress:
      return key(c, static_cast<QKeyEvent*>(e));
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(e);
      auto* w = static_cast<QWidget*>(watched);
      if (me->button() != Qt::LeftButton || !w->rect().contains(me->position().toPoint())) return false;
      // Buttons, check boxes and grids report their own clicks.
      if (dynamic_cast<Button*>(c) || dynamic_cast<CheckBox*>(c) || dynamic_cast<StringGrid*>(c))
        return false;
      if (watched == window_.get()) return false;
      std::string why;
      c->userClick(why);
      return false;
    }
    case QEvent::MouseMove:
      fire(c->onMouseMove);
      return false;
    default:
      return false;
  }
}

bool FormMirror::key(Control* c, QKeyEvent* e) {
  if (auto* g = dynamic_cast<StringGrid*>(c); g && gridKey(*g, e)) return true;
  const auto ch = keyChar(*e);
  if (!ch) return false;
  // Shortcuts with Alt go to the menu bar; Control combinations in an edit
  // box are its clipboard commands.
  if (e->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) return false;
  if (auto* ed = dynamic_cast<Edit*>(c)) {
    if (e->modifiers() & Qt::ControlModifier) return false;
    return editKey(*ed, e, *ch);
  }
  form_.userKeyPress(*ch);
  return true;
}

// Typing at the end of the text is the model's own typing; inside the text
// the edit's key handler still sees (and may change or swallow) the key, and
// the box edits at the cursor.
bool FormMirror::editKey(Edit& edit, QKeyEvent*, char ch) {
  auto* q = qobject_cast<QLineEdit*>(widget(edit));
  if (!q) return false;
  if (form_.activeControl() != &edit && edit.usable()) edit.setFocus();
  if (q->cursorPosition() == q->text().size() && !q->hasSelectedText()) {
    form_.userKeyPress(ch);
    return true;
  }
  fire(edit.onKeyPress, ch);
  if (ch == 0 || edit.readOnly()) return true;
  if (ch == '\b') q->backspace();
  else if (static_cast<unsigned char>(ch) >= 32) q->insert(qText(Text(1, ch)));
  edit.userType(toText(q->text()));
  return true;
}

bool FormMirror::gridKey(StringGrid& grid, QKeyEvent* e) {
  auto* view = dynamic_cast<GridView*>(widget(grid));
  if (!view) return false;
  const int first = grid.fixedRows(), last = grid.rowCount() - 1;
  const int page = std::max(1, view->viewport()->height() / std::max(1, grid.defaultRowHeight() + 1) - 1);
  int row = grid.row();
  switch (e->key()) {
    case Qt::Key_Up:
      row -= 1;
      break;
    case Qt::Key_Down:
      row += 1;
      break;
    case Qt::Key_PageUp:
      row -= page;
      break;
    case Qt::Key_PageDown:
      row += page;
      break;
    case Qt::Key_Home:
      row = first;
      break;
    case Qt::Key_End:
      row = last;
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
      return true;
    default:
      return false;
  }
  row = std::max(first, std::min(row, last));
  if (row != grid.row() && row >= first) {
    std::string why;
    grid.userSelect(row, false, why);
  }
  return true;
}

}  // namespace ui::qt
