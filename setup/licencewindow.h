#pragma once
// The licence window: the agreement, read-only; accepting it leads on to the
// target folder, refusing it back to the welcome window.
#include <functional>
#include <string_view>

#include "ui/richedit.h"
#include "ui/ui.h"

namespace setup {

class LicenceWindow : public ui::Form {
 public:
  LicenceWindow();

  ui::RichEdit RichEdit1{this, "RichEdit1"};
  ui::Button Button1{this, "Button1"};
  ui::Button Button2{this, "Button2"};

  // "Принять условия": the target-folder window is to be shown.
  std::function<void()> onAccept;

  // The agreement (RTF) shown whole, from its beginning.
  void LoadLicenceText(std::string_view rtf);

 private:
  void Button1Click();
  void Button2Click();
};

}  // namespace setup
