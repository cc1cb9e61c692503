/*
 * Gives the Monitor window its caption and client size at construction.
 */
#include "trainer/form10.h"

#include "common/cp1251.h"

namespace trainer {

using namespace velmaro::literals;

TForm10::TForm10() : ui::Form("TForm10") {
  setCaption("Монитор (Управление тестом)"_w);
  setClientSize(674, 512);
}

}  // namespace trainer
