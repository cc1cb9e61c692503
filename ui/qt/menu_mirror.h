#pragma once
// The menu bar of a form built from its main menu: top-level entries with
// entries of their own open a menu, the others are commands on the bar;
// separators, captions, enabled and visible follow the entries.
#include <unordered_map>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace ui {
class MainMenu;
class MenuItem;
}  // namespace ui

namespace ui::qt {

class MenuMirror {
 public:
  // live: picking an entry runs it (MenuItem::userClick); otherwise the bar
  // only shows the menu.
  MenuMirror(const MainMenu& menu, bool live);
  MenuMirror(const MenuMirror&) = delete;
  MenuMirror& operator=(const MenuMirror&) = delete;

  // The bar, unparented until a window takes it.
  QMenuBar* bar() const { return bar_; }
  // Mirrors a caption, enabled or visible change; false for an entry the bar
  // does not have (the bar is then built anew by the caller).
  bool update(const MenuItem& item);
  bool has(const MenuItem& item) const { return actions_.count(const_cast<MenuItem*>(&item)) != 0; }

 private:
  void add(MenuItem& item, QMenuBar* bar, QMenu* menu);
  void apply(const MenuItem& item, QAction* a);
  QMenuBar* bar_;
  bool live_;
  std::unordered_map<MenuItem*, QAction*> actions_;
};

}  // namespace ui::qt
