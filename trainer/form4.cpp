/*
 * Gives the settings window its caption, client size and background colour at construction.
 */
#include "trainer/form4.h"

#include "common/cp1251.h"

namespace trainer {

using namespace velmaro::literals;

TForm4::TForm4() : ui::Form("TForm4") {
  setCaption("Настройки"_w);
  setClientSize(418, 385);
  setColor(ui::Color::fromWin(16432261));
}

}  // namespace trainer
