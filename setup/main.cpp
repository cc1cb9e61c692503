#include "common/filesizesignal.h"
#include "setup/program.h"
#include "ui/qt/run.h"

int main(int argc, char** argv) {
  velmaro::ignoreFileSizeSignal();
  return ui::qt::runProgram(argc, argv, &setup::createProgram);
}
