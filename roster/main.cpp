#include "common/cp1251.h"
#include "common/filesizesignal.h"
#include "roster/program.h"
#include "ui/qt/run.h"

int main(int argc, char** argv) {
  velmaro::ignoreFileSizeSignal();
  using namespace velmaro::literals;
  return ui::qt::runProgram(argc, argv, &roster::createProgram,
                            {"velmaro-roster", "У"_w, ui::Color::rgb(150, 95, 45)});
}
