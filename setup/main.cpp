/*
 * Chooses between the installation without windows and the wizard, handing both the same embedded
 * resources through setup::resource.
 */
#include <iostream>

#include "common/commandline.h"
#include "setup/defaults.h"
#include "setup/program.h"
#include "setup/resources.h"
#include "setup/unattended.h"
#include "ui/qt/programicon.h"
#include "ui/qt/run.h"

namespace {

const velmaro::ProgramUsage kUsage{
    .command = "Velmarosetup3",
    .description =
        "Установка тест тренажера Velmaro V3.0 L: программы, инструкция и библиотека\n"
        "тестов копируются в папку, выбранную в окнах установки, и создаются ярлыки.\n"
        "С --target устанавливает без окон (например, во все учетные записи класса).\n",
    .programFolder = false,
    .options = setup::unattendedOptions()};

}  // namespace

int main(int argc, char** argv) {
  velmaro::CommandLine line;
  // A returned value means the run ends here with that exit code. Otherwise line is filled in, and
  // a single unattended option in it is enough to keep the windows from opening.
  if (const auto end = velmaro::startFromCommandLine(argc, argv, kUsage, &line)) return *end;
  if (setup::wantsUnattended(line))
    return setup::runUnattended(line, setup::distributionFolder(), &setup::resource, std::cin, stdout,
                                stderr);
  return ui::qt::runProgram(argc, argv, &setup::createProgram, ui::qt::desktopIdentity(velmaro::kSetupIcon));
}
