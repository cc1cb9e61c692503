#pragma once
// The welcome window, the installer's main window: "Начать установку" leads
// to the licence, "Выход" ends the program.
#include <functional>

#include "ui/ui.h"

namespace setup {

class WelcomeWindow : public ui::Form {
 public:
  WelcomeWindow();

  ui::Label Label2{this, "Label2"};
  ui::Button Button1{this, "Button1"};
  ui::Button Button2{this, "Button2"};
  ui::Label Label1{this, "Label1"};

  // "Начать установку": the licence is to be shown.
  std::function<void()> onStartInstall;

  // After a completed installation: no second one until the next start.
  void installationCompleted();

 private:
  void Button1Click();
  void Button2Click();
};

}  // namespace setup
