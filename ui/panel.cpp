/*
 * Gives a new panel its starting size, 185 by 41.
 */
#include "ui/panel.h"

namespace ui {

Panel::Panel(Control* parent, std::string name) : Control(parent, std::move(name)) {
  setBounds(0, 0, 185, 41);
}

}  // namespace ui
