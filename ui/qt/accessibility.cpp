#include "ui/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

#include "ui/qt/widgets.h"

namespace ui::qt {

namespace {

constexpr const char* kQuiet = "velmaroQuiet";

// A form's window: a dialog when it is one (a modal window, or a form with
// a dialog's border), otherwise a frame; modal while it waits.
class WindowInterface final : public QAccessibleWidget {
 public:
  explicit WindowInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
  QAccessible::Role role() const override {
    const bool dialog = widget()->windowType() == Qt::Dialog || widget()->windowModality() != Qt::NonModal;
    return dialog ? QAccessible::Dialog : QAccessible::Window;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.modal = widget()->windowModality() != Qt::NonModal;
    return s;
  }
};

QAccessibleInterface* windowInterface(const QString&, QObject* object) {
  auto* w = dynamic_cast<FormWindow*>(object);
  return w ? new WindowInterface(w) : nullptr;
}

QAccessible::UpdateHandler previous = nullptr;

// Every change Qt would announce passes here: a quiet widget's stop.
void announce(QAccessibleEvent* e) {
  if (!announced(*e)) return;
  if (previous) {
    previous(e);
    return;
  }
  // Qt's own way to the screen reader, with this handler out of the way.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(e);
  QAccessible::installUpdateHandler(announce);
}

}  // namespace

void installAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(windowInterface);
  previous = QAccessible::installUpdateHandler(announce);
}

void setQuiet(QWidget* w, bool quiet) { w->setProperty(kQuiet, quiet); }

bool announced(const QAccessibleEvent& e) {
  const QObject* o = e.object();
  if (!o || !o->property(kQuiet).toBool()) return true;
  switch (e.type()) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::ValueChanged:
    case QAccessible::TextUpdated:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
      return false;
    default:
      return true;
  }
}

}  // namespace ui::qt
