#pragma once
// The password window "Настройки": the administrator's password unlocks the
// journal's administrative commands.
#include <functional>

#include "gradebook/state.h"
#include "ui/ui.h"

namespace gradebook {

class PasswordWindow : public ui::Form {
 public:
  explicit PasswordWindow(const State& state);

  ui::Label Label1{this, "Label1"};
  ui::Edit Edit1{this, "Edit1"};
  ui::Button Button1{this, "Button1"};
  // The refusal of an entry, in red under the box; hidden otherwise.
  ui::Label Label2{this, "Label2"};

  // Runs when the typed password passes the check.
  std::function<void()> onUnlock;

  void Button1Click();

 private:
  const State& state_;
};

}  // namespace gradebook
