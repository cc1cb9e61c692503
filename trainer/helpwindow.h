#pragma once
// The help window: how to take a test and how a test file is laid out, in
// a fixed text. Created once at start, shown modally.
#include "ui/ui.h"

namespace trainer {

class HelpWindow : public ui::Form {
 public:
  HelpWindow();
  ui::Memo Memo1{this, "Memo1"};
};

}  // namespace trainer
