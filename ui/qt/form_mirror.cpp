#include "ui/qt/form_mirror.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <optional>
#include <unordered_set>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/menu.h"
#include "ui/qt/accessibility.h"
#include "ui/qt/adapter.h"
#include "ui/qt/convert.h"
#include "ui/qt/menu_mirror.h"
#include "ui/qt/widgets.h"

namespace ui::qt {

namespace {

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

bool userFocusReason(Qt::FocusReason r) {
  return r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason ||
         r == Qt::ShortcutFocusReason;
}

}  // namespace

FormMirror::FormMirror(Form& form, bool live)
    : form_(form),
      live_(live),
      // On screen the close box asks the form to close; a rendering's does
      // nothing.
      window_(std::make_unique<FormWindow>([this] {
        if (live_) form_.close();
      })) {
  window_->setObjectName(QString::fromStdString(form.name()));
  watch(window_.get(), &form_);
  watch(window_->client(), &form_);
  applyWindowStyle();
  // The form's surface, under the controls built after it.
  surface_ = adapterFor(form_).create(form_, window_->client(), live_);
  applyForm(Prop::Caption, true);
  firstDrawing_ = live_;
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

QWidget* FormMirror::built(const Component& c) const {
  if (&c == &form_) return window_.get();
  auto it = widgets_.find(&c);
  return it == widgets_.end() ? nullptr : it->second.data();
}

QWidget* FormMirror::widget(const Component& c) {
  if (QWidget* w = built(c)) return w;
  buildUnseen();
  return built(c);
}

void FormMirror::watch(QObject* o, Control* c) {
  owners_[o] = c;
  if (live_) o->installEventFilter(this);
}

void FormMirror::buildChildren(Component& parent, QWidget* parentWidget) {
  for (Component* child : parent.children()) {
    auto* c = dynamic_cast<Control*>(child);
    if (!c || widgets_.count(c)) continue;
    if (firstDrawing_ && unseen(*c)) {
      unseenLeft_ = true;
      continue;
    }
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

// Hidden, or under a panel (see Control::underPanel).
bool FormMirror::unseen(const Control& c) const { return !c.visible() || c.underPanel(); }

void FormMirror::buildMissing(Component& parent, QWidget* parentWidget) {
  buildChildren(parent, parentWidget);
  for (Component* child : parent.children())
    if (QWidget* w = built(*child); w && child != &form_) buildMissing(*child, w);
}

void FormMirror::buildUnseen() {
  if (!firstDrawing_ || dying_) return;
  firstDrawing_ = false;
  if (!unseenLeft_) return;
  unseenLeft_ = false;
  buildMissing(form_, window_->client());
  restack(form_);
  orderTabs();
  syncFocus();
}

// The keyboard's Tab order is the order the controls were made in, also for
// widgets built after the others.
void FormMirror::orderTabs() {
  QWidget* previous = nullptr;
  std::function<void(const Component&)> walk = [&](const Component& parent) {
    for (const Component* child : parent.children()) {
      QWidget* w = built(*child);
      if (!w || child == &form_) continue;
      // Qt orders only widgets that take the focus.
      if (w->focusPolicy() != Qt::NoFocus) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
      }
      walk(*child);
    }
  };
  walk(form_);
}

QWidget* FormMirror::create(Control& c, QWidget* parent) { return adapterFor(c).create(c, parent, live_); }

void FormMirror::apply(Control& c, QWidget* w, Prop p, bool all) {
  auto is = [&](Prop q) { return all || p == q; };
  const Adapter& adapter = adapterFor(c);
  if (is(Prop::Geometry)) w->setGeometry(c.left(), c.top(), std::max(0, c.width()), std::max(0, c.height()));
  if (is(Prop::Enabled)) w->setEnabled(c.enabled());
  if (is(Prop::Hint)) w->setToolTip(c.showHint() ? qCaption(c.hint()) : QString());
  if (is(Prop::Font)) w->setFont(qFont(c.font()));
  if (is(Prop::Font) || is(Prop::Color)) setColors(w, c, adapter.fills(c));
  if (is(Prop::Cursor)) {
    const QCursor cur = qCursor(c.cursor());
    w->setCursor(cur);
    if (QWidget* vp = viewportOf(w)) vp->setCursor(cur);
  }
  if (is(Prop::Caption) || is(Prop::Accessible)) nameForReaders(c, w);
  if (all && live_ && c.onMouseMove) {
    w->setMouseTracking(true);
    if (QWidget* vp = viewportOf(w)) vp->setMouseTracking(true);
  }
  adapter.apply(c, w, p, all);
  // Visible last, so a widget appears with everything else in place.
  if (is(Prop::Visible)) w->setVisible(c.visible());
}

// What a screen reader says of the control: its name, its description, the
// label tied to it (Qt's buddy gives the "labelled by" relation), and
// whether its changes are announced.
void FormMirror::nameForReaders(Control& c, QWidget* w) {
  w->setAccessibleName(qText(c.accessibleName()));
  w->setAccessibleDescription(qText(c.accessibleDescription()));
  setQuiet(w, c.quiet());
  const Label* label = c.labelledBy();
  if (auto* q = label ? qobject_cast<QLabel*>(built(*label)) : nullptr) q->setBuddy(w);
  if (auto* own = dynamic_cast<Label*>(&c); own && own->focusControl())
    if (QWidget* box = built(*own->focusControl())) static_cast<QLabel*>(w)->setBuddy(box);
}

void FormMirror::applyWindowStyle() {
  const bool sizeable = form_.borderStyle() == BorderStyle::Sizeable;
  // A modal window is a dialog of the window under it.
  Qt::WindowFlags f = Qt::Window;
  if (form_.borderStyle() == BorderStyle::ToolWindow) f = Qt::Tool;
  else if (form_.modal() || form_.borderStyle() == BorderStyle::Dialog) f = Qt::Dialog;
  // The title bar's boxes are the form's: the close box always, the others
  // where the form asks for them.
  f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  const bool tool = form_.borderStyle() == BorderStyle::ToolWindow;
  if (form_.minimizeBox() && !tool) f |= Qt::WindowMinimizeButtonHint;
  if (form_.maximizeBox() && sizeable && !tool) f |= Qt::WindowMaximizeButtonHint;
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
  if (is(Prop::Geometry)) {
    window_->setClientSize(form_.width(), form_.height(), form_.borderStyle() != BorderStyle::Sizeable);
    // A shown window goes where the program puts it (the first place is
    // the backend's, on showing).
    const QPoint place(form_.left(), form_.top());
    if (live_ && window_->isVisible() && window_->pos() != place) window_->move(place);
  }
  if (is(Prop::Caption)) {
    window_->setWindowTitle(qText(form_.caption()));
    window_->setAccessibleName(qText(form_.caption()));
  }
  if (is(Prop::Enabled)) window_->setEnabled(form_.enabled());
  if (is(Prop::Font)) client->setFont(qFont(form_.font()));
  if (is(Prop::Font) || is(Prop::Color)) setColors(client, form_, true);
  if (is(Prop::Hint)) client->setToolTip(form_.showHint() ? qCaption(form_.hint()) : QString());
  if (is(Prop::Cursor)) client->setCursor(qCursor(form_.cursor()));
  if (is(Prop::Focus) && !all) syncFocus();
  if (surface_) adapterFor(form_).apply(form_, surface_, p, all);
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
  // A control waiting for the first drawing may come into view: shown,
  // moved, or what lay over it gone or moved.
  if (p == Prop::Visible || p == Prop::Geometry || p == Prop::Color) buildUnseen();
  QWidget* w = built(c);
  if (!w) {
    // One still waiting is built as its control then is.
    if (!firstDrawing_) queueSync();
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
  buildUnseen();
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
  buildMissing(form_, window_->client());
  restack(form_);
  buildMenu();
  applyForm(Prop::Geometry, false);
  syncFocus();
}

void FormMirror::restack(Component& parent) {
  for (Component* child : parent.children()) {
    if (QWidget* w = built(*child)) {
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
    // The focus is shown as after a Tab, wherever the program put it: the
    // person at the keyboard sees where the keys go.
    window_->setAttribute(Qt::WA_KeyboardFocusChange);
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
  // Some widget of the window is drawn first (which depends on what covers
  // what); the rest of the window is drawn in the same pass.
  if (e->type() == QEvent::Paint && firstDrawing_ && !unseenQueued_) {
    unseenQueued_ = true;
    QTimer::singleShot(0, this, [this] { buildUnseen(); });
  }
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
      if (watched == window_.get()) return false;
      // Buttons, check boxes and grids report their own clicks.
      if (c != &form_ && adapterFor(*c).reportsClicks()) return false;
      std::string why;
      c->userClick(why);
      return false;
    }
    case QEvent::MouseMove:
      fire(c->onMouseMove);
      return false;
    case QEvent::Move:
      // Where the window manager or a person put the window is the form's
      // place: the program places other windows by it.
      if (watched == window_.get())
        form_.setBounds(window_->x(), window_->y(), form_.width(), form_.height());
      return false;
    default:
      return false;
  }
}

namespace {

std::optional<MoveKey> moveKey(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Up:
      return MoveKey::Up;
    case Qt::Key_Down:
      return MoveKey::Down;
    case Qt::Key_PageUp:
      return MoveKey::PageUp;
    case Qt::Key_PageDown:
      return MoveKey::PageDown;
    case Qt::Key_Home:
      return MoveKey::Home;
    case Qt::Key_End:
      return MoveKey::End;
    default:
      return std::nullopt;
  }
}

}  // namespace

// Tab moves the focus in the form's reading order (never onto a hidden or
// covered control); the moving keys go to the focused control first; then
// the control's adapter decides.
bool FormMirror::key(Control* c, QKeyEvent* e) {
  const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (plain && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)) {
    form_.userTab(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
    return true;
  }
  if (const auto move = moveKey(*e); move && plain && c == form_.activeControl() && form_.userMoveKey(*move))
    return true;
  if (c != &form_) {
    switch (adapterFor(*c).key(*c, widget(*c), *e)) {
      case KeyRoute::Taken:
        return true;
      case KeyRoute::Widget:
        return false;
      case KeyRoute::Form:
        break;
    }
  }
  const auto ch = keyChar(*e);
  if (!ch) return false;
  // Shortcuts with Alt go to the menu bar.
  if (e->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) return false;
  form_.userKeyPress(*ch);
  return true;
}

}  // namespace ui::qt
