#include "roster/passwordwindow.h"

#include "common/config.h"
#include "common/cp1251.h"

namespace roster {

using namespace velmaro::literals;

PasswordWindow::PasswordWindow(const State& state) : ui::Form("TForm2"), state_(state) {
  setCaption("Настройки"_w);
  setClientSize(398, 115);
  setColor(ui::Color::rgb(0x85, 0xBC, 0xFA));
  Label1.setBounds(24, 16, 350, 16);
  Label1.setFont(ui::Font{"MS Sans Serif", -13, ui::colors::black, false});
  Label1.setCaption("Введите пароль администратора"_w);
  Edit1.setBounds(24, 44, 257, 21);
  Label1.setFocusControl(&Edit1);
  Edit1.setPasswordChar('*');
  Button1.setBounds(296, 42, 75, 25);
  Button1.setCaption("Ок"_w);
  Label2.setBounds(24, 74, 350, 13);
  Label2.setFont({Label2.font().name, Label2.font().height, ui::colors::red, false});
  Label2.hide();
  Button1.setDefault(true);
  Button1.onClick = [this] { Button1Click(); };
  onClose = [this] { Label2.hide(); };
}

void PasswordWindow::ask() {
  accepted_ = false;
  showModal();
  if (accepted_) ui::fire(onUnlock);
}

// A wrong password changes nothing but the red line under the box: the
// window stays open with what was typed. A damaged password line is said to
// be so, since no text will ever pass.
void PasswordWindow::Button1Click() {
  if (!state_.parol) {
    Label2.setCaption(velmaro::noPasswordLine());
    Label2.show();
    return;
  }
  const velmaro::PasswordVerdict verdict = velmaro::judgePassword(Edit1.text(), *state_.parol);
  if (verdict == velmaro::PasswordVerdict::Damaged) ui::showMessage(velmaro::damagedPasswordMessage());
  if (verdict != velmaro::PasswordVerdict::Right) {
    Label2.setCaption(velmaro::wrongPasswordLine());
    Label2.show();
    return;
  }
  Label2.hide();
  Edit1.clear();
  accepted_ = true;
  close();
}

}  // namespace roster
