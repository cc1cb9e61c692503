#include "common/commandline.h"
#include "trainer/program.h"
#include "trainer/windowcolor.h"
#include "ui/qt/run.h"

namespace {

const velmaro::ProgramUsage kUsage{
    .command = "Velmaro3",
    .description =
        "Тест тренажер Velmaro V3.0 L: ученик входит под своей учетной записью, отвечает\n"
        "на вопросы теста за отведенное время и получает оценку; отчет о попытке\n"
        "записывается в папку отчетов. Учитель настраивает тест и папку отчетов\n"
        "в окне настроек (пароль администратора).\n"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto end = velmaro::startFromCommandLine(argc, argv, kUsage)) return *end;
  return ui::qt::runProgram(argc, argv, &trainer::createProgram,
                            {"velmaro-trainer", "V", trainer::kWindowColor, "Тест тренажер"});
}
