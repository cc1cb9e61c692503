#pragma once
// The root of everything a form holds: a name, a parent, children in
// creation order, and a description of its properties for scripts and dumps.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/types.h"

namespace ui {

class Form;

// Every property as text: UTF-8, booleans as "true"/"false", colours as
// "#RRGGBB". What `dump` prints and `expect` compares.
using PropertyList = std::vector<std::pair<std::string, std::string>>;

// What a property change is about; the backend mirrors it.
enum class Prop {
  Caption,  // a caption or an edit box's text
  Enabled,
  Visible,
  Hint,
  Geometry,
  Font,
  Color,
  Cursor,
  Lines,
  Cells,
  Layout,
  Selection,
  Progress,
  Range,
  Checked,
  Picture,
  Interval,
  Items,
  Focus,
  Style,
  Accessible,  // what a screen reader is told: name, description, label, quiet
};

class Component {
 public:
  Component(Component* parent, std::string name);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& name() const { return name_; }
  Component* parent() const { return parent_; }
  const std::vector<Component*>& children() const { return children_; }
  // The form this component lives on (itself for a form).
  Form* form() const;

  // "Button", "Memo", ... as the dump shows it.
  virtual const char* kindName() const = 0;
  virtual void describe(PropertyList& out) const;
  // One property by name, or false when the component has none of that name.
  virtual bool property(std::string_view name, std::string& value) const;

  // The backend's mirror of this component (a widget); opaque to the layer.
  void* peer = nullptr;

 protected:
  // Tells the backend that a property changed.
  void changed(Prop p);

 private:
  std::string name_;
  Component* parent_;
  std::vector<Component*> children_;
};

// Text conversions for descriptions.
std::string describeText(const Text& cp1251);
inline std::string describeBool(bool b) { return b ? "true" : "false"; }

}  // namespace ui
