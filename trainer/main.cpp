#include "common/commandline.h"
#include "trainer/program.h"
#include "trainer/windowcolor.h"
#include "ui/qt/programicon.h"
#include "ui/qt/run.h"

namespace {

const velmaro::ProgramUsage kUsage{
    .command = "Velmaro3",
    .description =
        "Тест тренажер Velmaro V3.0 L: ученик входит под своей учетной записью, отвечает\n"
        "на вопросы теста за отведенное время и получает оценку; отчет о попытке\n"
        "записывается в папку отчетов. Учитель настраивает тест и папку отчетов\n"
        "в окне настроек (пароль администратора).\n"};

constexpr ui::Color kIconColor =
    ui::Color::rgb(velmaro::kTrainerIcon.r, velmaro::kTrainerIcon.g, velmaro::kTrainerIcon.b);
static_assert(kIconColor.r == trainer::kWindowColor.r && kIconColor.g == trainer::kWindowColor.g &&
                  kIconColor.b == trainer::kWindowColor.b,
              "the trainer's icon is drawn on its window colour");

}  // namespace

int main(int argc, char** argv) {
  if (const auto end = velmaro::startFromCommandLine(argc, argv, kUsage)) return *end;
  return ui::qt::runProgram(argc, argv, &trainer::createProgram,
                            ui::qt::desktopIdentity(velmaro::kTrainerIcon));
}
