#pragma once
// The report window: its memo holds the report text of the attempt for the
// whole run; sign-in starts it, the attempt and the finish add to it.
#include <string>

#include "ui/ui.h"

namespace trainer {

class TForm6 : public ui::Form {
 public:
  TForm6();
  ui::Memo Memo1{this, "Memo1"};
  ui::Button Button1{this, "Button1"};
};

}  // namespace trainer
