#include "ui/label.h"

namespace ui {

Label::Label(Control* parent, std::string name, const Text& caption) : Control(parent, std::move(name)) {
  text_ = caption;
  setBounds(0, 0, 32, 13);
}

}  // namespace ui
