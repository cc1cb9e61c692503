#pragma once
// The administrator's settings. Created once at start, shown and hidden
// afterwards.
#include "ui/ui.h"

namespace trainer {

class TForm4 : public ui::Form {
 public:
  TForm4();
};

}  // namespace trainer
