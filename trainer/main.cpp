/*
 * Sets up file-size signal handling before the Qt runner starts, and returns the runner's result
 * as exit code.
 */
#include "common/filesizesignal.h"
#include "trainer/program.h"
#include "trainer/windowcolor.h"
#include "ui/qt/run.h"

int main(int argc, char** argv) {
  velmaro::ignoreFileSizeSignal();
  return ui::qt::runProgram(argc, argv, &trainer::createProgram,
                            {"velmaro-trainer", "V", trainer::kWindowColor});
}
