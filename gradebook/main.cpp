#include "common/commandline.h"
#include "common/cp1251.h"
#include "gradebook/program.h"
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
  using namespace velmaro::literals;
  if (const auto end = velmaro::startFromCommandLine(argc, argv, kUsage)) return *end;
  return ui::qt::runProgram(argc, argv, &gradebook::createDesktopProgram,
                            {"velmaro-gradebook", "Ж"_w, ui::Color::rgb(60, 120, 70)});
}
