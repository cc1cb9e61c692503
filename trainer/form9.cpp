#include "trainer/form9.h"

#include "common/cp1251.h"

namespace trainer {

using namespace velmaro::literals;

TForm9::TForm9() : ui::Form("TForm9") {
  setCaption("Просмотр изображений"_w);
  setClientSize(300, 250);
  setColor(ui::Color::rgb(99, 138, 165));
  Image1.setBounds(8, 8, 105, 105);
  Image1.setAutoSize(true);
}

}  // namespace trainer
