#pragma once
// The about window: what the program is for, who made it and where to find
// news of it, in a fixed text. Created once at start, shown modally.
#include "ui/ui.h"

namespace trainer {

class TForm3 : public ui::Form {
 public:
  TForm3();
  ui::Memo Memo1{this, "Memo1"};
};

}  // namespace trainer
