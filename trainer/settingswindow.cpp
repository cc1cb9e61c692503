#include "trainer/settingswindow.h"

#include <filesystem>
#include <system_error>

#include "common/config.h"
#include "common/cp1251.h"
#include "common/textfile.h"
#include "platform/folders.h"
#include "trainer/library.h"
#include "trainer/state.h"

namespace trainer {

using namespace velmaro::literals;

namespace {
const ui::Color kWindowColor = ui::Color::fromWin(16432261);
}

SettingsWindow::SettingsWindow(State& state) : ui::Form("TForm4"), state_(state) {
  setCaption("Настройки"_w);
  setClientSize(418, 385);
  setBorderIcons(false, false);
  setColor(kWindowColor);

  Label1.setBounds(16, 16, 100, 13);
  Label1.setCaption("Введите пароль"_w);
  Edit1.setBounds(16, 34, 250, 21);
  Label1.setFocusControl(&Edit1);
  Edit1.setPasswordChar('*');
  Button1.setBounds(280, 32, 122, 25);
  Button1.setCaption("Ok");
  Label5.setBounds(16, 58, 386, 13);
  Label5.setFont({Label5.font().name, Label5.font().height, ui::colors::red, false});
  Label5.setCaption(velmaro::wrongPasswordLine());
  Label5.hide();
  Button1.setDefault(true);

  Label2.setBounds(16, 76, 150, 13);
  Label2.setCaption("Путь сохранения отчета"_w);
  Edit2.setBounds(16, 94, 330, 21);
  Label2.setFocusControl(&Edit2);
  Edit2.setCursor(ui::Cursor::Hand);
  Button3.setBounds(354, 92, 48, 25);
  Button3.setCaption(">>");
  Button3.setHint("Указать путь к папке отчета"_w);

  Label4.setBounds(16, 134, 150, 13);
  Label4.setCaption("Имя и путь файла теста"_w);
  Edit4.setBounds(16, 152, 330, 21);
  Label4.setFocusControl(&Edit4);
  Edit4.setCursor(ui::Cursor::Hand);
  Button4.setBounds(354, 150, 48, 25);
  Button4.setCaption(">>");
  Button4.setHint("Указать путь к файлу базы теста"_w);

  CheckBox1.setBounds(16, 196, 386, 17);
  CheckBox1.setCaption("(Включить/Отключить подсказки в тесте)"_w);
  CheckBox2.setBounds(16, 224, 386, 17);
  CheckBox2.setCaption("(Включить/Отключить пароль при тестировании)"_w);
  CheckBox3.setBounds(16, 252, 386, 17);
  CheckBox3.setCaption("(Отключить/Включить вход в 'Общую группу')"_w);

  Label3.setBounds(16, 292, 150, 13);
  Label3.setCaption("Сменить пароль"_w);
  label3Font_ = Label3.font();
  Edit3.setBounds(16, 310, 250, 21);
  Label3.setFocusControl(&Edit3);
  Edit3.setPasswordChar('*');
  Button2.setBounds(280, 308, 122, 25);
  Button2.setCaption("Изменить"_w);
  Button2.setHint("Изменить настройки или пароль"_w);

  for (ui::Button* b : {&Button1, &Button2, &Button3, &Button4}) {
    b->setCursor(ui::Cursor::Hand);
    b->setShowHint(true);
  }

  onActivate = [this] { FormActivate(); };
  onClose = [this] { FormClose(); };
  Button1.onClick = [this] { Button1Click(); };
  Button2.onClick = [this] { Button2Click(); };
  Button3.onClick = [this] { Button3Click(); };
  Button4.onClick = [this] { Button4Click(); };
  Edit2.onMouseMove = [this] { Edit2MouseMove(); };
}

void SettingsWindow::FormCreate() {
  showUnlocked(false);
  Button1.setHint("Введите пароль"_w);
  // The choosers appear with the first accepted password.
  for (ui::Button* b : {&Button3, &Button4}) {
    b->hide();
    b->setEnabled(false);
  }
}

void SettingsWindow::showUnlocked(bool v) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Edit2, &Edit4, &Edit3, &Button2})
    c->setVisible(v);
}

// Each opening shows the configuration as it is in memory: whatever the
// boxes were clicked to without "Изменить" is forgotten. The new-password
// box is always empty: a password typed into what an earlier opening left
// there would be saved as both run together.
void SettingsWindow::FormActivate() {
  Edit3.clear();
  Edit2.setText(state_.config.putotch);
  Edit2.setHint(state_.config.putotch);
  Edit4.setText(state_.config.putstbas);
  CheckBox1.setChecked(state_.config.podskaska == 1);
  CheckBox2.setChecked(state_.config.parolpritest == 1);
  CheckBox3.setChecked(state_.config.obshgrotkl == 1);
}

// Closing by any way locks the window again; the ">>" buttons stay, but
// without the password the boxes they fill are hidden and nothing is saved.
void SettingsWindow::FormClose() {
  Edit1.clear();
  Edit3.clear();
  Button1.setHint("Введите пароль"_w);
  Label5.hide();
  showUnlocked(false);
}

void SettingsWindow::resetNewPasswordLabel() {
  Label3.setFont(label3Font_);
  Label3.setCaption("Сменить пароль"_w);
}

void SettingsWindow::Button1Click() {
  const std::string typed = Edit1.text();
  // 1. A phrase of the reference library opens its document instead.
  if (const int document = hiddenDocument(typed)) {
    ui::fire(onHiddenDocument, document);
    close();
    return;
  }
  // 2. The administrator password. A wrong one is said in the red line
  // under the box and in the hint of "Ok"; the check takes the same time
  // either way. A damaged password line is said to be so, since no text
  // will pass.
  const velmaro::PasswordVerdict verdict = velmaro::judgePassword(typed, state_.config.parol);
  if (verdict != velmaro::PasswordVerdict::Right) {
    Button1.setHint("Неверный пароль повторите Ввод"_w);
    Label5.show();
    if (verdict == velmaro::PasswordVerdict::Damaged) ui::showMessage(velmaro::damagedPasswordMessage());
    return;
  }
  Label5.hide();
  showUnlocked(true);
  Edit4.setHint(state_.config.putstbas);
  for (ui::Button* b : {&Button3, &Button4}) {
    b->show();
    b->setEnabled(true);
  }
  state_.adminMode = true;
  ui::fire(onAdminMode);
}

void SettingsWindow::Button2Click() {
  if (Edit3.text().empty()) {
    ui::Font red = Label3.font();
    red.color = ui::colors::red;
    Label3.setFont(red);
    Label3.setCaption("Введите новый пароль !!!"_w);
    return;
  }
  velmaro::Config& c = state_.config;
  c.parol = velmaro::makeVerifier(Edit3.text());
  c.putotch = Edit2.text();
  // One level only; a folder that cannot be made shows up at the next
  // report save. A relative folder is the program folder's, as for the
  // reports themselves.
  if (!c.putotch.empty()) {
    std::error_code ec;
    std::filesystem::create_directory(state_.programFolder / velmaro::pathFrom1251(c.putotch), ec);
  }
  c.putstbas = Edit4.text();
  c.podskaska = CheckBox1.checked() ? 1 : 0;
  c.parolpritest = CheckBox2.checked() ? 1 : 0;
  c.obshgrotkl = CheckBox3.checked() ? 1 : 0;
  // Saved: the box is emptied (closing empties it too) and a warning of an
  // earlier refused save is taken back.
  Edit3.clear();
  resetNewPasswordLabel();
  ui::fire(onPumpRequest, PumpAction::SaveSettings, kKeepInterval);
  close();
}

// The folder in which the chooser ends is the report folder, whichever
// button closes it; a file chosen in it does not matter.
// A folder the suite's files cannot hold is passed over (the box keeps the
// last folder shown that they can), and said to be so if the chooser ends
// in it.
void SettingsWindow::Button3Click() {
  trackingReportFolder_ = true;
  refusedFolder_.clear();
  if (chooseFolder) chooseFolder();
  trackingReportFolder_ = false;
  Edit2.setHint(Edit2.text());
  if (!refusedFolder_.empty()) ui::showMessage(refusedFolder_);
}

void SettingsWindow::Button4Click() {
  if (!chooseFile) return;
  const std::string path = chooseFile(true);
  if (path.size() <= 3) return;
  Edit4.setText(path);
  Edit4.setHint(path);
}

void SettingsWindow::Edit2MouseMove() { Edit2.setHint(Edit2.text()); }

void SettingsWindow::OpenDialog1FolderChange() {
  if (!trackingReportFolder_) return;
  std::error_code ec;
  const std::filesystem::path shown = std::filesystem::current_path(ec);
  if (const velmaro::Status usable = platform::pathFor1251(shown); !usable) {
    refusedFolder_ = usable.error();
    return;
  }
  refusedFolder_.clear();
  Edit2.setText(velmaro::pathTo1251(shown));
}

}  // namespace trainer
