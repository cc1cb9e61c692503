#pragma once
// The welcome window, the installer's main window: "Начать установку" leads
// to the licence, "Выход" ends the program.
#include <functional>
#include <string>

#include "ui/ui.h"

namespace setup {

class WelcomeWindow : public ui::Form {
 public:
  WelcomeWindow();

  ui::Label Label2{this, "Label2"};
  ui::Button Button1{this, "Button1"};
  ui::Button Button2{this, "Button2"};
  ui::Label Label1{this, "Label1"};
  // After an installation: where the administrator password is changed and
  // how a forgotten one is reset.
  ui::Label Label3{this, "Label3"};

  // "Начать установку": the licence is to be shown.
  std::function<void()> onStartInstall;

  // After a completed installation into `folder` (Windows-1251): no second
  // one until the next start.
  void installationCompleted(const std::string& folder);

 private:
  void Button1Click();
  void Button2Click();
};

}  // namespace setup
