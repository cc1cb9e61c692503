/*
 * Builds the about window once, in its constructor: caption, size, colours and one read-only memo.
 * The memo's text is put together as UTF-8, with the compiler's name and the build year spliced
 * in, then turned into CP1251 line by line before the memo receives it.
 */
#include "trainer/aboutwindow.h"

#include <string>
#include <vector>

#include "common/cp1251.h"

namespace trainer {

using namespace velmaro::literals;

namespace {

// The year this binary was built, from the compiler's date ("Mmm dd yyyy").
std::string buildYear() { return std::string(__DATE__).substr(7, 4); }

// Clang is tested first because it defines __GNUC__ as well; in the other order it would be
// reported as GCC.
std::string compiler() {
#if defined(__clang__)
  return "Clang " + std::to_string(__clang_major__) + "." + std::to_string(__clang_minor__);
#elif defined(__GNUC__)
  return "GCC " + std::to_string(__GNUC__) + "." + std::to_string(__GNUC_MINOR__);
#else
  return "C++";
#endif
}

std::vector<std::string> aboutText() {
  const std::vector<std::string> utf8 = {
      "Программа Velmaro (тест- Тренажер).     Бета версия V3.3 L ",
      "Работоспособность  программы проверена в Windows 98/ 2000/ ",
      "XP.",
      "",
      "Назначение. Тестирование и тренинг учащихся на оценку ",
      "по заданной теме.",
      "Базу теста можно создать с помощью текстовой ",
      "программы \"Блокнот\".",
      "",
      "Предусмотрена возможность использования в тестах звуковых и ",
      "графических  вставок. См пример \"Тесты->Устройство ",
      "Пк->Устройство Пк с графикой.txt\"",
      "",
      "Авторы: участники проекта Velmaro,",
      "версия для Linux.",
      "",
      "Среда разработки: C++20, Qt 6, CMake, " + compiler() + ".",
      "Год сборки: " + buildYear() + ".",
      "",
      "Об ошибках и неточностях сообщайте, пожалуйста, авторам;",
      "будем рады вашим замечаниям и предложениям.",
      "",
      "Связь: раздел задач (issue tracker) в репозитории",
      "проекта Velmaro.",
      "",
      "Обновления публикуются в репозитории проекта Velmaro,",
      "в разделе выпусков.",
  };
  // Converted only after the joins above, so the spliced-in lines take the same path as the fixed
  // ones. Empty entries are kept, as the blank lines between paragraphs.
  std::vector<std::string> lines;
  for (const auto& line : utf8) lines.push_back(velmaro::toCp1251(line));
  return lines;
}

}  // namespace

AboutWindow::AboutWindow() : ui::Form("TForm3") {
  setCaption("О программе"_w);
  setClientSize(420, 300);
  setColor(ui::Color::rgb(133, 188, 250));
  // An 8-pixel margin all round: 420 - 2 * 8 = 404 and 300 - 2 * 8 = 284. A new client size needs
  // new bounds here.
  Memo1.setBounds(8, 8, 404, 284);
  Memo1.setAccessibleName("О программе"_w);
  Memo1.setReadOnly(true);
  Memo1.setScrollBars(ui::ScrollBars::Vertical);
  Memo1.setColor(ui::Color::rgb(64, 128, 128));
  Memo1.setFont({"MS Sans Serif", -11, ui::colors::white, false});
  Memo1.setLines(aboutText());
}

}  // namespace trainer
