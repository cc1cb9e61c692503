#include "gradebook/passwordwindow.h"

#include "common/config.h"
#include "common/cp1251.h"

namespace gradebook {

using namespace velmaro::literals;

PasswordWindow::PasswordWindow(const State& state) : ui::Form("TForm3"), state_(state) {
  setCaption("Настройки"_w);
  setClientSize(398, 140);
  setColor(ui::Color::rgb(0x85, 0xBC, 0xFA));
  Label1.setBounds(24, 16, 240, 16);
  Label1.setFont(ui::Font{"MS Sans Serif", -13, ui::colors::black, false});
  Label1.setCaption("Введите пароль администратора"_w);
  Edit1.setBounds(24, 44, 345, 21);
  Label1.setFocusControl(&Edit1);
  Edit1.setPasswordChar('*');
  Edit1.setColor(ui::colors::white);
  Button1.setBounds(160, 84, 75, 25);
  Button1.setCaption("Ок"_w);
  Button1.setDefault(true);
  Button1.setCursor(ui::Cursor::Hand);
  Label2.setBounds(24, 68, 345, 13);
  Label2.setFont({Label2.font().name, Label2.font().height, ui::colors::red, false});
  Label2.hide();
  Button1.onClick = [this] { Button1Click(); };
  onClose = [this] { Label2.hide(); };
}

// A wrong password changes nothing but the red line under the box; the
// window stays open. A damaged password line is said to be so, since no
// text will ever pass.
void PasswordWindow::Button1Click() {
  if (!state_.parolSet) {
    Label2.setCaption(velmaro::noPasswordLine());
    Label2.show();
    return;
  }
  const velmaro::PasswordVerdict verdict = velmaro::judgePassword(Edit1.text(), state_.parol);
  if (verdict == velmaro::PasswordVerdict::Damaged) ui::showMessage(velmaro::damagedPasswordMessage());
  if (verdict != velmaro::PasswordVerdict::Right) {
    Label2.setCaption(velmaro::wrongPasswordLine());
    Label2.show();
    return;
  }
  Label2.hide();
  ui::fire(onUnlock);
  close();
}

}  // namespace gradebook
