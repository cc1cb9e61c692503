#pragma once
// The document window. Created once at start, shown and hidden
// afterwards.
#include "ui/ui.h"

namespace trainer {

class TForm8 : public ui::Form {
 public:
  TForm8();
};

}  // namespace trainer
