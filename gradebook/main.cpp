#include "common/commandline.h"
#include "gradebook/program.h"
#include "ui/qt/programicon.h"
#include "ui/qt/run.h"

namespace {

const velmaro::ProgramUsage kUsage{
    .command = "gradebook",
    .description =
        "Журнал оценок Velmaro: собирает отчеты учеников из папки отчетов (её указывает\n"
        "config.cfg папки программы), показывает и сортирует их, разбирает ошибки\n"
        "и выгружает журнал в таблицу.\n"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto end = velmaro::startFromCommandLine(argc, argv, kUsage)) return *end;
  return ui::qt::runProgram(argc, argv, &gradebook::createProgram,
                            ui::qt::desktopIdentity(velmaro::kGradebookIcon));
}
