/*
 * Lays out the report window: a read-only memo with a button below it.
 */
#include "trainer/form6.h"

#include "common/cp1251.h"

namespace trainer {

using namespace velmaro::literals;

TForm6::TForm6() : ui::Form("TForm6") {
  setCaption("Отчет"_w);
  setClientSize(578, 485);
  setColor(ui::Color::fromWin(16432261));
  Memo1.setBounds(8, 8, 562, 430);
  Memo1.setReadOnly(true);
  Memo1.setScrollBars(ui::ScrollBars::Vertical);
  // The memo ends at 8 + 430 = 438, which leaves a 10-pixel gap.
  Button1.setBounds(8, 448, 150, 25);
  Button1.setCaption("Сохранить в файл"_w);
}

}  // namespace trainer
