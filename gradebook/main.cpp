#include "common/cp1251.h"
#include "common/filesizesignal.h"
#include "gradebook/program.h"
#include "ui/qt/run.h"

int main(int argc, char** argv) {
  velmaro::ignoreFileSizeSignal();
  using namespace velmaro::literals;
  return ui::qt::runProgram(argc, argv, &gradebook::createProgram,
                            {"velmaro-gradebook", "Ж"_w, ui::Color::rgb(60, 120, 70)});
}
