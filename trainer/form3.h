#pragma once
// About the program. Created once at start, shown and hidden
// afterwards.
#include "ui/ui.h"

namespace trainer {

class TForm3 : public ui::Form {
 public:
  TForm3();
};

}  // namespace trainer
