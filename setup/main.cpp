#include "common/commandline.h"
#include "setup/program.h"
#include "ui/qt/programicon.h"
#include "ui/qt/run.h"

namespace {

const velmaro::ProgramUsage kUsage{
    .command = "Velmarosetup3",
    .description =
        "Установка тест тренажера Velmaro V3.0 L: программы, инструкция и библиотека\n"
        "тестов копируются в папку, выбранную в окнах установки, и создаются ярлыки.\n",
    .programFolder = false};

}  // namespace

int main(int argc, char** argv) {
  if (const auto end = velmaro::startFromCommandLine(argc, argv, kUsage)) return *end;
  return ui::qt::runProgram(argc, argv, &setup::createProgram, ui::qt::desktopIdentity(velmaro::kSetupIcon));
}
