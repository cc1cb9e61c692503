#pragma once
// Help on taking tests and writing test files. Created once at start, shown and hidden
// afterwards.
#include "ui/ui.h"

namespace trainer {

class TForm2 : public ui::Form {
 public:
  TForm2();
};

}  // namespace trainer
