#pragma once
// The about window: what the program is for, who made it and where to find
// news of it, in a fixed text. Created once at start, shown modally.
#include "ui/ui.h"

namespace trainer {

class AboutWindow : public ui::Form {
 public:
  AboutWindow();
  ui::Memo Memo1{this, "Memo1"};
};

}  // namespace trainer
