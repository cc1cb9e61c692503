/*
 * Lays out a fixed-size form in the constructor and wires its two buttons: one fires
 * onStartInstall for whoever set it, the other closes the form. Label1 and Label3 get a place and
 * a font but no caption until installationCompleted fills them.
 */
#include "setup/welcomewindow.h"

#include "common/cp1251.h"
#include "setup/look.h"

namespace setup {

using namespace velmaro::literals;

WelcomeWindow::WelcomeWindow() : ui::Form("TForm1") {
  setCaption("Velmarosetup (Программа установки Тест тренажера Velmaro V3.0 L)"_w);
  setClientSize(520, 320);
  setColor(kWelcomeColor);
  setFont(kTextFont);

  Label2.setBounds(16, 294, 100, 13);
  Label2.setFont(ui::Font{kTextFont.name, kTextFont.height, ui::colors::yellow, true});
  Label2.setCaption(" Ver 01/10/2009"_w);

  placeButton(Button1, 170, 80, 180, 30, "Начать установку"_w);
  Button1.onClick = [this] { Button1Click(); };

  placeButton(Button2, 170, 124, 180, 30, "Выход"_w);
  Button2.onClick = [this] { Button2Click(); };

  Label1.setBounds(16, 172, 488, 16);
  Label1.setFont(ui::Font{kTextFont.name, kTextFont.height, ui::colors::white, true});

  // A fixed box with wrapped text: it ends at 194 + 92 = 286, 8 above Label2's top at 294.
  Label3.setAutoSize(false);
  Label3.setWordWrap(true);
  Label3.setBounds(16, 194, 488, 92);
  Label3.setFont(ui::Font{kTextFont.name, kTextFont.height, ui::colors::white, false});
}

void WelcomeWindow::Button1Click() { ui::fire(onStartInstall); }

void WelcomeWindow::Button2Click() { close(); }

void WelcomeWindow::installationCompleted(const std::string& folder) {
  // Nothing in this class enables the button again.
  Button1.setEnabled(false);
  Label1.setCaption("Установка программы успешно завершена"_w);
  // Adjacent literals join before the suffix applies, so one _w converts all three pieces.
  Label3.setCaption(
      "Пароль администратора меняют в тренажере: меню «Настройки», пункт «Изменить настройки», поле «Сменить "
      "пароль», кнопка «Изменить». "
      "Если пароль забыт, сотрите первую строку файла config.cfg в папке "_w +
      folder + ": пустой пароль откроет настройки, и там задайте новый."_w);
}

}  // namespace setup
