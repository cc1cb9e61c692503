/*
 * Starts the roster program: the command line is dealt with first, and only if that gives no exit
 * code does the Qt run begin.
 */
#include "common/commandline.h"
#include "common/cp1251.h"
#include "roster/program.h"
#include "ui/qt/run.h"

namespace {

const velmaro::ProgramUsage kUsage{
    .command = "roster",
    .description =
        "Учетные записи учеников Velmaro: группы учеников и их пароли для входа\n"
        "в тест тренажер (файл uchzap.adm папки программы).\n"};

}  // namespace

int main(int argc, char** argv) {
  using namespace velmaro::literals;
  if (const auto end = velmaro::startFromCommandLine(argc, argv, kUsage)) return *end;
  // createProgram is passed as a function, so main() itself builds no window.
  return ui::qt::runProgram(
      argc, argv, &roster::createProgram,
      {"velmaro-roster", "У"_w, ui::Color::rgb(150, 95, 45), "Учетные записи учеников"});
}
