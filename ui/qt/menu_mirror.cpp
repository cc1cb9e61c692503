/*
 * Turns a tree of menu items into Qt actions and submenus by recursion, starting from the
 * top-level items on the bar. Each item's action is remembered in a map, so a later change of
 * caption, enabled or visible is applied in place. When update returns false, the bar no longer
 * fits the item. Live click handlers hold references to the items, which must therefore outlive
 * the widgets.
 */
#include "ui/qt/menu_mirror.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "ui/menu.h"
#include "ui/qt/convert.h"

namespace ui::qt {

MenuMirror::MenuMirror(const MainMenu& menu, bool live) : bar_(new QMenuBar), live_(live) {
  bar_->setObjectName(QString::fromStdString(menu.name()));
  // Keeps the bar inside the window where the platform would otherwise move it to a global menu.
  bar_->setNativeMenuBar(false);
  bar_->setFont(qFont(Font{}));
  for (MenuItem* item : menu.items()) add(*item, bar_, nullptr);
}

void MenuMirror::add(MenuItem& item, QMenuBar* bar, QMenu* menu) {
  QAction* action = nullptr;
  const auto entries = item.items();
  if (item.separator()) {
    // The menu or bar owns the action, so the pointers in actions_ are valid only while the bar
    // lives.
    action = new QAction(menu ? static_cast<QObject*>(menu) : bar);
    action->setSeparator(true);
    if (menu) menu->addAction(action);
    else bar->addAction(action);
  } else if (!entries.empty()) {
    auto* sub = new QMenu(menu ? static_cast<QWidget*>(menu) : bar);
    sub->setFont(qFont(Font{}));
    sub->setObjectName(QString::fromStdString(item.name()));
    action = menu ? menu->addMenu(sub) : bar->addMenu(sub);
    for (MenuItem* child : entries) add(*child, nullptr, sub);
    // Opening a menu is a click on its entry, as the system reports it.
    if (live_)
      QObject::connect(sub, &QMenu::aboutToShow, sub, [&item] {
        std::string why;
        item.userClick(why);
      });
  } else {
    action = new QAction(menu ? static_cast<QObject*>(menu) : bar);
    if (menu) menu->addAction(action);
    else bar->addAction(action);
    if (live_)
      QObject::connect(action, &QAction::triggered, action, [&item] {
        std::string why;
        item.userClick(why);
      });
  }
  // For a submenu this is the action that opens it, so disabling or hiding the item affects the
  // whole branch.
  action->setObjectName(QString::fromStdString(item.name()));
  actions_[&item] = action;
  apply(item, action);
}

void MenuMirror::apply(const MenuItem& item, QAction* a) {
  // Some styles draw a separator's text as a section title, so its caption is not passed on.
  if (!item.separator()) a->setText(qText(item.caption()));
  a->setEnabled(item.enabled());
  a->setVisible(item.visible());
}

bool MenuMirror::update(const MenuItem& item) {
  auto it = actions_.find(const_cast<MenuItem*>(&item));
  if (it == actions_.end()) return false;
  // A caption turning into a separator (or back) or an entry gaining its
  // first sub-entry changes the structure.
  if (item.separator() != it->second->isSeparator()) return false;
  apply(item, it->second);
  return true;
}

}  // namespace ui::qt
