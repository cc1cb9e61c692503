/*
 * Runs the command line first, then the statistics command, and opens the desktop journal only
 * when neither has ended the program with an exit code.
 */
#include <iostream>

#include "common/commandline.h"
#include "gradebook/program.h"
#include "gradebook/statisticscommand.h"
#include "gradebook/statisticspdf.h"
#include "gradebook/statisticswindow.h"
#include "ui/qt/programicon.h"
#include "ui/qt/run.h"

namespace {

const velmaro::ProgramUsage kUsage{
    .command = "gradebook",
    .description =
        "Журнал оценок Velmaro: собирает отчеты учеников из папки отчетов (её указывает\n"
        "config.cfg папки программы), показывает и сортирует их, разбирает ошибки\n"
        "и выгружает журнал в таблицу.\n",
    .options = gradebook::statisticsOptions()};

}  // namespace

int main(int argc, char** argv) {
  velmaro::CommandLine line;
  if (const auto end = velmaro::startFromCommandLine(argc, argv, kUsage, &line)) return *end;
  // This path writes its PDF through writeStatisticsPdfAlone, as the desktop program has not been
  // started yet.
  if (const auto end =
          gradebook::statisticsCommand(line, &gradebook::writeStatisticsPdfAlone, std::cout, std::cerr))
    return *end;
  // Set before runProgram, so the printer is in place by the time the windows exist.
  gradebook::setStatisticsPrinter(&gradebook::writeStatisticsPdf);
  return ui::qt::runProgram(argc, argv, &gradebook::createDesktopProgram,
                            ui::qt::desktopIdentity(velmaro::kGradebookIcon));
}
