/*
 * Keeps the tree of named components and passes property changes on to the backend. The links are
 * plain pointers without ownership: a constructor appends to its parent's list, the destructor
 * unlinks both ways, and form() climbs to the root.
 */
#include "ui/component.h"

#include <algorithm>

#include "common/cp1251.h"
#include "ui/application.h"
#include "ui/backend.h"
#include "ui/form.h"

namespace ui {

Component::Component(Component* parent, std::string name) : name_(std::move(name)), parent_(parent) {
  if (parent_) parent_->children_.push_back(this);
}

Component::~Component() {
  if (parent_) {
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  }
  for (Component* child : children_) child->parent_ = nullptr;
}

Form* Component::form() const {
  const Component* c = this;
  while (c->parent_) c = c->parent_;
  // Null when the root is not a form, as after a parent was destroyed first.
  return dynamic_cast<Form*>(const_cast<Component*>(c));
}

void Component::describe(PropertyList& out) const { out.emplace_back("Name", name_); }

bool Component::property(std::string_view name, std::string& value) const {
  PropertyList all;
  describe(all);
  // The first match wins; overrides that append after the base entries cannot replace a base name.
  for (auto& [k, v] : all) {
    if (k == name) {
      value = v;
      return true;
    }
  }
  return false;
}

void Component::changed(Prop p) {
  auto& app = Application::instance();
  if (app.hasBackend()) app.backend().propertyChanged(*this, p);
}

std::string describeText(const Text& cp1251) { return velmaro::toUtf8(cp1251); }

}  // namespace ui
