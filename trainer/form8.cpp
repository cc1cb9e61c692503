/*
 * Gives the window its caption, client size and colour; it adds no controls.
 */
#include "trainer/form8.h"

#include "common/cp1251.h"

namespace trainer {

using namespace velmaro::literals;

TForm8::TForm8() : ui::Form("TForm8") {
  setCaption("Документы проектной олимпиады"_w);
  setClientSize(700, 520);
  setColor(ui::Color::rgb(99, 138, 165));
}

}  // namespace trainer
