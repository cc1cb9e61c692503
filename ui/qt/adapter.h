#pragma once
// What the Qt backend knows of one kind of control: how to make its widget,
// how to show a change of the control's own properties, and how what a
// person does in the widget reaches the model. The properties every control
// has (place, enabled, hint, font, colours, cursor, visibility) are the form
// mirror's; an adapter adds what its kind has beyond them. Adapters are
// found by the control's kind through one registry (adapters.cpp).
#include <string_view>

#include "ui/component.h"

class QKeyEvent;
class QWidget;

namespace ui {
class Control;
}

namespace ui::qt {

// Who handles a key pressed in a control's widget.
enum class KeyRoute {
  Form,    // the window: the model's key routing (the focused control, then the form)
  Taken,   // the adapter did all there is to do
  Widget,  // the widget itself (an edit box's clipboard and caret keys)
};

class Adapter {
 public:
  virtual ~Adapter() = default;
  // The widget of the control; `live`: it reports what a person does to
  // the control's user actions (a rendering only shows).
  virtual QWidget* create(Control& c, QWidget* parent, bool live) const = 0;
  // Shows a change of the control's own properties; `all` on creation.
  virtual void apply(Control& c, QWidget* w, Prop p, bool all) const = 0;
  virtual KeyRoute key(Control&, QWidget*, QKeyEvent&) const { return KeyRoute::Form; }
  // The widget reports its clicks itself; otherwise a mouse release on it
  // is the control's click.
  virtual bool reportsClicks() const { return false; }
  // The background shows the control's colour (by default only where the
  // control has a colour of its own).
  virtual bool fills(const Control& c) const;
};

// The adapter of a control's kind; an unknown kind is a programming error
// and throws std::logic_error.
const Adapter& adapterFor(const Control& c);
// The adapter registered for a kind name, or none.
const Adapter* findAdapter(std::string_view kind);

}  // namespace ui::qt
