#include "setup/targetwindow.h"

#include <filesystem>
#include <system_error>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "platform/folders.h"
#include "setup/defaults.h"
#include "setup/look.h"
#include "setup/resources.h"

namespace setup {

using namespace velmaro::literals;

namespace {
// The folder the process is in, moved by the open dialog as it browses.
std::string currentFolder() {
  std::error_code ec;
  return velmaro::pathTo1251(std::filesystem::current_path(ec));
}
}  // namespace

TargetWindow::TargetWindow() : ui::Form("TForm3") {
  setCaption("Установка програмы  Velmaro V3.0L"_w);
  setClientSize(460, 272);
  setColor(kWizardColor);
  setFont(kTextFont);

  Label1.setBounds(16, 16, 300, 13);
  Label1.setCaption("Укажите путь для установки программы"_w);

  Edit1.setBounds(16, 40, 380, 21);
  Label1.setFocusControl(&Edit1);
  Edit1.setText(defaultTargetFolder());

  placeButton(Button3, 404, 38, 40, 25, "<<");
  Button3.onClick = [this] { Button3Click(); };

  Label3.setBounds(16, 80, 170, 13);
  Label3.setCaption("Пароль администратора"_w);
  Edit2.setBounds(190, 76, 254, 21);
  Edit2.setPasswordChar('*');
  Label3.setFocusControl(&Edit2);

  Label4.setBounds(16, 108, 170, 13);
  Label4.setCaption("Повторите пароль"_w);
  Edit3.setBounds(190, 104, 254, 21);
  Edit3.setPasswordChar('*');
  Label4.setFocusControl(&Edit3);

  placeButton(Button1, 232, 140, 100, 30, "Далее"_w);
  Button1.setDefault(true);
  Button1.onClick = [this] { Button1Click(); };

  placeButton(Button2, 344, 140, 100, 30, "Отменить"_w);
  Button2.onClick = [this] { Button2Click(); };

  // Up to three lines: a refusal says why and what to do.
  Label2.setAutoSize(false);
  Label2.setWordWrap(true);
  Label2.setBounds(16, 180, 428, 52);
  Label2.setFont(ui::Font{kTextFont.name, -13, ui::colors::black, false});

  Gauge1.setBounds(16, 240, 428, 18);
  Gauge1.hide();

  OpenDialog1.onFolderChange = [this] { OpenDialog1FolderChange(); };
  // However the window closes (installed, "Отменить", the close box).
  onClose = [this] { clearPasswords(); };
}

// "Далее": the source is the installer's own distribution, the target the
// edit text as typed (a relative one taken from the folder shown last).
void TargetWindow::Button1Click() {
  Label2.setCaption({});
  // The password first: nothing is written for a refused one.
  if (const velmaro::Status password = checkNewPassword(Edit2.text(), Edit3.text()); !password) {
    Label2.setCaption(password.error());
    return;
  }
  const InstallSettings settings = installSettings(sourceFolder_, absoluteTarget(Edit1.text()), Edit2.text());
  setCursor(ui::Cursor::Wait);
  const velmaro::Status installed =
      InstallPayload(settings, &resource,
                     [this](std::uintmax_t done, std::uintmax_t total) { showCopyProgress(done, total); });
  setCursor(ui::Cursor::Default);
  Gauge1.hide();
  // A folder that cannot be made is said under the edit box, where the user
  // types another; any later failure in the error box. Either way nothing
  // of the installation is left.
  if (installed.is(InstallFailure::FolderNotCreated)) {
    Label2.setCaption(installed.error());
    return;
  }
  if (!installed) {
    ui::showMessage(installed.error());
    return;
  }
  ui::fire(onInstalled, settings.targetFolder);
  close();
}

void TargetWindow::clearPasswords() {
  Edit2.clear();
  Edit3.clear();
}

void TargetWindow::showCopyProgress(std::uintmax_t done, std::uintmax_t total) {
  Gauge1.setMaxValue(100);
  Gauge1.setProgress(total == 0 ? 100 : static_cast<int>(done * 100 / total));
  Gauge1.show();
}

void TargetWindow::Button2Click() { close(); }

// Only the dialog's moves through folders count; what it ends with does not.
void TargetWindow::Button3Click() { OpenDialog1.execute(); }

// A folder whose name Windows-1251 cannot hold is said at once, naming the
// character (the edit text can only show "?" for it, which "Далее" refuses).
void TargetWindow::OpenDialog1FolderChange() {
  Edit1.setText(currentFolder() + "/Velm3");
  std::error_code ec;
  const velmaro::Status held = platform::pathFor1251(std::filesystem::current_path(ec));
  Label2.setCaption(held ? std::string() : held.error());
}

}  // namespace setup
