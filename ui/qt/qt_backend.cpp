#include "ui/qt/qt_backend.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "ui/application.h"
#include "ui/filedialog.h"
#include "ui/form.h"
#include "ui/qt/accessibility.h"
#include "ui/qt/dialogs.h"
#include "ui/qt/form_mirror.h"
#include "ui/qt/widgets.h"
#include "ui/timer.h"

namespace ui::qt {

QtBackend::QtBackend() {
  velmaro::setClock(&clock_);
  QApplication::setQuitOnLastWindowClosed(false);
  installAccessibility();
  // Every wait of ours ends when the loop has handled what was waiting and
  // the wait's condition holds.
  hookIdle();
}

void QtBackend::hookIdle() {
  if (idle_) return;
  if (auto* d = QAbstractEventDispatcher::instance())
    idle_ = QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [this] { checkLoops(); });
}

QtBackend::~QtBackend() {
  QObject::disconnect(idle_);
  for (auto& [timer, q] : timers_) delete q;
  timers_.clear();
  mirrors_.clear();
  if (&velmaro::clock() == &clock_) velmaro::setClock(nullptr);
}

void QtBackend::formCreated(Form&) {}

void QtBackend::formDestroyed(Form& form) { mirrors_.erase(&form); }

FormMirror& QtBackend::mirror(Form& form) {
  auto& m = mirrors_[&form];
  if (!m) m = std::make_unique<FormMirror>(form, true);
  return *m;
}

QWidget* QtBackend::window(Form& form) { return mirror(form).window(); }

// The window a modal form was opened over: the modal window under it, or
// the main window.
Form* QtBackend::ownerOf(const Form& form) const {
  const auto& stack = Application::instance().modalStack();
  for (std::size_t i = stack.size(); i-- > 0;)
    if (stack[i] == &form) return i > 0 ? stack[i - 1] : Application::instance().mainForm();
  return Application::instance().mainForm();
}

QWidget* QtBackend::widget(const Component& c) const {
  const Form* f = c.form();
  auto it = mirrors_.find(f);
  return it == mirrors_.end() ? nullptr : it->second->widget(c);
}

QWidget* QtBackend::activeWindow() const {
  Form* f = Application::instance().activeForm();
  auto it = mirrors_.find(f);
  if (it != mirrors_.end() && it->second->window()->isVisible()) return it->second->window();
  return nullptr;
}

void QtBackend::showWindow(Form& form) {
  FormMirror& m = mirror(form);
  FormWindow* w = m.window();
  const Qt::WindowModality modality = form.modal() ? Qt::ApplicationModal : Qt::NonModal;
  if (w->isVisible() && w->windowModality() != modality) w->hide();
  if (!w->isVisible()) {
    w->setWindowModality(modality);
    m.applyWindowStyle();
    // A modal window belongs to the window it covers: the window manager
    // keeps it above that one and gives it no taskbar entry of its own.
    QWindow* owner = nullptr;
    if (Form* o = form.modal() ? ownerOf(form) : nullptr; o && o != &form) {
      QWidget* ow = window(*o);
      ow->winId();
      owner = ow->windowHandle();
    }
    w->winId();
    if (QWindow* handle = w->windowHandle()) handle->setTransientParent(owner);
    if (form.left() != 0 || form.top() != 0) {
      w->move(form.left(), form.top());
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
      QRect r = w->frameGeometry();
      r.moveCenter(s->availableGeometry().center());
      w->move(r.topLeft());
    }
  }
  w->show();
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
  w->activateWindow();
  m.syncFocus();
}

void QtBackend::propertyChanged(Component& c, Prop p) {
  if (auto* f = dynamic_cast<Form*>(&c); f && p == Prop::Visible) {
    if (f->visible()) {
      showWindow(*f);
    } else if (auto it = mirrors_.find(f); it != mirrors_.end()) {
      it->second->window()->hide();
    }
    return;
  }
  Form* f = c.form();
  if (!f) return;
  auto it = mirrors_.find(f);
  if (it != mirrors_.end()) it->second->update(c, p);
}

void QtBackend::runUntil(const std::function<bool()>& done) {
  if (done()) return;
  hookIdle();
  QEventLoop loop;
  loops_.push_back({&loop, done});
  loop.exec();
  loops_.pop_back();
}

void QtBackend::checkLoops() {
  for (Loop& l : loops_)
    if (l.done()) l.loop->quit();
}

void QtBackend::run() {
  auto& app = Application::instance();
  runUntil([&app] { return app.terminated(); });
}

void QtBackend::runModal(Form& form) {
  auto& app = Application::instance();
  showWindow(form);
  runUntil([&] { return !form.modal() || app.terminated(); });
  // A form that ended its modal run without closing stays as a plain window.
  if (auto it = mirrors_.find(&form); it != mirrors_.end()) {
    QWidget* w = it->second->window();
    if (w->isVisible() && w->windowModality() != Qt::NonModal) {
      w->hide();
      w->setWindowModality(Qt::NonModal);
      if (form.visible()) w->show();
    }
  }
}

// A single-shot timer armed again before each tick: the tick's handler may
// wait in a modal loop, and the timer, armed anew, ticks inside it. Ticks
// never pile up, as the next period starts only when a tick is handed out.
void QtBackend::timerStarted(Timer& timer) {
  QTimer*& q = timers_[&timer];
  if (!q) {
    q = new QTimer;
    q->setSingleShot(true);
    q->setTimerType(Qt::PreciseTimer);
    QObject::connect(q, &QTimer::timeout, q, [this, &timer] { tick(timer); });
  }
  q->start(std::max(0, timer.interval()));
}

void QtBackend::timerStopped(Timer& timer) {
  auto it = timers_.find(&timer);
  if (it == timers_.end()) return;
  it->second->stop();
  // It may be stopping from inside its own tick.
  it->second->deleteLater();
  timers_.erase(it);
}

void QtBackend::tick(Timer& timer) {
  auto it = timers_.find(&timer);
  if (it == timers_.end() || !timer.running()) return;
  it->second->start(std::max(0, timer.interval()));
  timer.tick();
}

void QtBackend::message(const Text& text) { showMessageBox(text, activeWindow()); }

// The dialog sits over the window it belongs to and gives it back the focus
// when it closes, also when that window is not modal (the installer's
// folder window beside its welcome window).
void QtBackend::runFileDialog(FileDialog& dialog) {
  QWidget* owner = nullptr;
  if (auto it = mirrors_.find(dialog.form()); it != mirrors_.end() && it->second->window()->isVisible())
    owner = it->second->window();
  qt::runFileDialog(dialog, owner ? owner : activeWindow());
}

}  // namespace ui::qt
