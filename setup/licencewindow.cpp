#include "setup/licencewindow.h"

#include "common/cp1251.h"
#include "setup/look.h"

namespace setup {

using namespace velmaro::literals;

LicenceWindow::LicenceWindow() : ui::Form("TForm2") {
  setCaption("Лицензионное соглашение"_w);
  setClientSize(560, 420);
  setColor(kWizardColor);
  setFont(kTextFont);

  RichEdit1.setBounds(12, 12, 536, 340);
  RichEdit1.setAccessibleName("Лицензионное соглашение"_w);
  RichEdit1.setReadOnly(true);
  RichEdit1.setScrollBars(ui::ScrollBars::Vertical);
  RichEdit1.setColor(ui::colors::window);

  placeButton(Button1, 112, 370, 160, 30, "Принять условия"_w);
  Button1.onClick = [this] { Button1Click(); };

  placeButton(Button2, 288, 370, 160, 30, "Отказаться от установки"_w);
  Button2.onClick = [this] { Button2Click(); };
}

void LicenceWindow::LoadLicenceText(std::string_view rtf) {
  RichEdit1.setPlainText(false);
  RichEdit1.load(rtf);
}

// The folder window is shown first, then the licence closes, so the user
// is never left without a wizard window.
void LicenceWindow::Button1Click() {
  ui::fire(onAccept);
  close();
}

void LicenceWindow::Button2Click() { close(); }

}  // namespace setup
