#include "common/commandline.h"
#include "roster/program.h"
#include "ui/qt/programicon.h"
#include "ui/qt/run.h"

namespace {

const velmaro::ProgramUsage kUsage{
    .command = "roster",
    .description =
        "Учетные записи учеников Velmaro: группы учеников и их пароли для входа\n"
        "в тест тренажер (файл uchzap.adm папки программы).\n"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto end = velmaro::startFromCommandLine(argc, argv, kUsage)) return *end;
  return ui::qt::runProgram(argc, argv, &roster::createProgram,
                            ui::qt::desktopIdentity(velmaro::kRosterIcon));
}
