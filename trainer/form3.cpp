/*
 * Sets caption, size and colour, and leaves Memo1 as its own constructor made it.
 */
#include "trainer/form3.h"

#include "common/cp1251.h"

namespace trainer {

using namespace velmaro::literals;

TForm3::TForm3() : ui::Form("TForm3") {
  setCaption("О программе"_w);
  setClientSize(460, 400);
  setColor(ui::Color::rgb(133, 188, 250));
}

}  // namespace trainer
