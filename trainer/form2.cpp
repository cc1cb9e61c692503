/*
 * Sets the caption, size, colour and resizable border of a window without controls.
 */
#include "trainer/form2.h"

#include "common/cp1251.h"

namespace trainer {

using namespace velmaro::literals;

TForm2::TForm2() : ui::Form("TForm2") {
  setCaption("Помошь"_w);
  setClientSize(480, 420);
  setColor(ui::Color::rgb(133, 188, 250));
  setBorderStyle(ui::BorderStyle::Sizeable);
}

}  // namespace trainer
