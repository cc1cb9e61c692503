#pragma once
// The password window "Настройки": the administrator password unlocks the
// editing for the rest of the run.
#include <functional>
#include <optional>
#include <string>

#include "ui/ui.h"

namespace roster {

class TForm2 : public ui::Form {
 public:
  TForm2();

  ui::Label Label1{this, "Label1"};
  ui::Edit Edit1{this, "Edit1"};
  ui::Button Button1{this, "Button1"};

  // Line 1 of config.cfg as read at start-up; none when it could not be read,
  // and then no text passes.
  std::optional<std::string> parol;
  // Shows the window; raises onUnlock after it closes if the right
  // password was typed.
  void ask();

  // Events, connected by the program.
  std::function<void()> onUnlock;

 private:
  void Button1Click();
  bool accepted_ = false;
};

}  // namespace roster
