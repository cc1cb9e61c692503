#pragma once
#include <functional>

#include "ui/component.h"

namespace ui {

class Form;

// An entry of a menu: a command, a submenu (it has entries of its own) or a
// separator (caption "-").
class MenuItem : public Component {
 public:
  MenuItem(Component* parent, std::string name, const Text& caption = {});
  const char* kindName() const override { return "MenuItem"; }
  const Text& caption() const { return caption_; }
  void setCaption(const Text& v);
  bool enabled() const { return enabled_; }
  void setEnabled(bool v);
  bool visible() const { return visible_; }
  void setVisible(bool v);
  bool separator() const { return caption_ == "-"; }
  std::vector<MenuItem*> items() const;

  std::function<void()> onClick;
  // The user picks the entry: only an enabled, visible entry of enabled,
  // visible menus does anything.
  bool userClick(std::string& why);

  void describe(PropertyList& out) const override;

 private:
  Text caption_;
  bool enabled_ = true;
  bool visible_ = true;
};

// The menu bar of a form; its entries are the top-level menu items.
class MainMenu : public Component {
 public:
  MainMenu(Form* form, std::string name);
  const char* kindName() const override { return "MainMenu"; }
  std::vector<MenuItem*> items() const;
};

}  // namespace ui
