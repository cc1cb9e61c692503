/*
 * Builds menus from the component tree: entries are child components, and submenus are entries
 * with children of their own. A user's click is checked against the entry, the menus above it and
 * the form before the handler runs; a refusal returns false with the reason in `why`.
 */
#include "ui/menu.h"

#include "ui/application.h"
#include "ui/form.h"

namespace ui {

MenuItem::MenuItem(Component* parent, std::string name, const Text& caption)
    : Component(parent, std::move(name)), caption_(caption) {}

void MenuItem::setCaption(const Text& v) {
  caption_ = v;
  changed(Prop::Caption);
}

void MenuItem::setEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  changed(Prop::Enabled);
}

void MenuItem::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  changed(Prop::Visible);
}

std::vector<MenuItem*> MenuItem::items() const {
  std::vector<MenuItem*> out;
  // Direct children only; a submenu lists its own entries.
  for (Component* c : children())
    if (auto* m = dynamic_cast<MenuItem*>(c)) out.push_back(m);
  return out;
}

bool MenuItem::userClick(std::string& why) {
  for (const Component* c = this; c; c = c->parent()) {
    auto* m = dynamic_cast<const MenuItem*>(c);
    // The first ancestor that is not a menu entry, such as the menu bar, ends the walk.
    if (!m) break;
    // One disabled or hidden submenu blocks everything under it, and `why` names the blocking
    // entry nearest to the clicked one.
    if (!m->enabled_ || !m->visible_) {
      why = "menu entry " + m->name() + " is not enabled and visible";
      return false;
    }
  }
  if (Form* f = form()) {
    if (!Application::instance().reachable(*f, why)) return false;
    if (!f->enabled()) {
      why = "window " + f->name() + " is not enabled and visible";
      return false;
    }
  }
  if (separator()) {
    why = name() + " is a separator";
    return false;
  }
  fire(onClick);
  return true;
}

void MenuItem::describe(PropertyList& out) const {
  Component::describe(out);
  out.emplace_back("Caption", describeText(caption_));
  out.emplace_back("Enabled", describeBool(enabled_));
  out.emplace_back("Visible", describeBool(visible_));
}

MainMenu::MainMenu(Form* form, std::string name) : Component(form, std::move(name)) {}

std::vector<MenuItem*> MainMenu::items() const {
  std::vector<MenuItem*> out;
  for (Component* c : children())
    if (auto* m = dynamic_cast<MenuItem*>(c)) out.push_back(m);
  return out;
}

}  // namespace ui
