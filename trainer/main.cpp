#include "trainer/program.h"
#include "trainer/windowcolor.h"
#include "ui/qt/run.h"

int main(int argc, char** argv) {
  return ui::qt::runProgram(argc, argv, &trainer::createProgram,
                            {"velmaro-trainer", "V", trainer::kWindowColor});
}
