#pragma once
// The password window "Настройки": the administrator password unlocks the
// editing for the rest of the run.
#include <functional>

#include "roster/state.h"
#include "ui/ui.h"

namespace roster {

class PasswordWindow : public ui::Form {
 public:
  explicit PasswordWindow(const State& state);

  ui::Label Label1{this, "Label1"};
  ui::Edit Edit1{this, "Edit1"};
  ui::Button Button1{this, "Button1"};
  // The refusal of an entry, in red under the box; hidden otherwise.
  ui::Label Label2{this, "Label2"};

  // Shows the window; raises onUnlock after it closes if the right
  // password was typed.
  void ask();

  // Events, connected by the program.
  std::function<void()> onUnlock;

 private:
  void Button1Click();
  const State& state_;
  bool accepted_ = false;
};

}  // namespace roster
