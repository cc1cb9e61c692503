#pragma once
// The target-folder window, shown beside the welcome window (not modal):
// the folder typed or browsed to and the administrator password typed
// twice; "Далее" installs into it.
#include <functional>
#include <string>

#include "setup/install.h"
#include "ui/ui.h"

namespace setup {

class TargetWindow : public ui::Form {
 public:
  TargetWindow();

  ui::Label Label1{this, "Label1"};
  ui::Edit Edit1{this, "Edit1"};
  ui::Button Button3{this, "Button3"};
  // "Пароль администратора" and "Повторите пароль", masked.
  ui::Label Label3{this, "Label3"};
  ui::Edit Edit2{this, "Edit2"};
  ui::Label Label4{this, "Label4"};
  ui::Edit Edit3{this, "Edit3"};
  ui::Button Button1{this, "Button1"};
  ui::Button Button2{this, "Button2"};
  ui::Label Label2{this, "Label2"};
  // Shown while the test library is copied.
  ui::Gauge Gauge1{this, "Gauge1"};
  ui::OpenDialog OpenDialog1{this, "OpenDialog1"};

  // The installation completed into the folder given (Windows-1251); this
  // window has closed.
  std::function<void(const std::string& folder)> onInstalled;

  // The installer's distribution, whatever folder the browser shows later.
  void setSourceFolder(const std::string& folder) { sourceFolder_ = folder; }

 private:
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void OpenDialog1FolderChange();
  void showCopyProgress(std::uintmax_t done, std::uintmax_t total);
  // The password leaves the boxes as soon as it is not needed there.
  void clearPasswords();

  std::string sourceFolder_;
};

}  // namespace setup
