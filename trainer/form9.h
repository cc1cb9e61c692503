#pragma once
// The image viewer. Created once at start, shown and hidden
// afterwards.
#include "ui/ui.h"

namespace trainer {

class TForm9 : public ui::Form {
 public:
  TForm9();
  ui::Image Image1{this, "Image1"};
};

}  // namespace trainer
