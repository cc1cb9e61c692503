#pragma once
// The Monitor: control of the test in use. Created once at start, shown and hidden
// afterwards.
#include "ui/ui.h"

namespace trainer {

class TForm10 : public ui::Form {
 public:
  TForm10();
};

}  // namespace trainer
