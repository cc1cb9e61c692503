#pragma once
// The widgets of one form, built from the form's components and kept in
// step with them. A mirror reads the model and, when live, turns what a
// person does into the model's user actions; it never holds state of its
// own beyond what the widgets show. It does not depend on the application's
// backend, so a temporary mirror can render a form of any program.
#include <QObject>
#include <QPointer>
#include <memory>
#include <unordered_map>

#include "ui/component.h"

class QKeyEvent;
class QWidget;

namespace ui {
class Control;
class Form;
}  // namespace ui

namespace ui::qt {

class FormWindow;
class MenuMirror;

class FormMirror : public QObject {
 public:
  // live: widget events reach the model (the window on screen); otherwise
  // the widgets only show the form (a rendering).
  FormMirror(Form& form, bool live);
  ~FormMirror() override;

  Form& form() const { return form_; }
  FormWindow* window() const { return window_.get(); }
  // The widget of a component, or none. Asking for one builds the widgets
  // still waiting for the first drawing.
  QWidget* widget(const Component& c);

  // A property of a component of this form changed.
  void update(Component& c, Prop p);
  // Window flags and size from the form (border style and boxes); applied
  // while the window is hidden, as changing flags hides a window.
  void applyWindowStyle();
  // Gives the Qt keyboard focus to the form's active control, or to nobody
  // so that keys reach the form.
  void syncFocus();
  // Builds widgets for components added since, drops those of components
  // gone, rebuilds the menu bar and restores the stacking order.
  void sync();
  // Builds the widgets of the controls the first drawing of the window
  // does not show (see below); at once when anything looks at or changes
  // the form, else right after that drawing.
  void buildUnseen();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void buildChildren(Component& parent, QWidget* parentWidget);
  void buildMissing(Component& parent, QWidget* parentWidget);
  bool unseen(const Control& c) const;
  void orderTabs();
  QWidget* built(const Component& c) const;
  QWidget* create(Control& c, QWidget* parent);
  void watch(QObject* o, Control* c);
  void apply(Control& c, QWidget* w, Prop p, bool all);
  void nameForReaders(Control& c, QWidget* w);
  void applyForm(Prop p, bool all);
  void buildMenu();
  void restack(Component& parent);
  void queueSync();
  void queueFocusSync();
  bool key(Control* c, QKeyEvent* e);

  Form& form_;
  bool live_;
  bool dying_ = false;
  bool syncQueued_ = false;
  bool focusQueued_ = false;
  bool windowStyled_ = false;
  // A window on screen is first drawn with only the controls it shows:
  // hidden ones and those lying under a panel wait (so does what they hold).
  bool firstDrawing_ = false;
  bool unseenLeft_ = false;
  bool unseenQueued_ = false;
  std::unique_ptr<FormWindow> window_;
  QPointer<QWidget> surface_;  // what the program draws on the form
  std::unique_ptr<MenuMirror> menu_;
  std::unordered_map<const Component*, QPointer<QWidget>> widgets_;
  std::unordered_map<QObject*, Control*> owners_;
};

}  // namespace ui::qt
