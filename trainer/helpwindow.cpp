/*
 * Shows a fixed help text in one read-only memo. The text is kept as UTF-8 literals, one for each
 * line of the memo, and the constructor converts them to CP1251 and hands them over as one list.
 * Nothing here changes the text after that.
 */
#include "trainer/helpwindow.h"

#include "common/cp1251.h"

namespace trainer {

using namespace velmaro::literals;

namespace {
// The help text, line for line (trailing blanks included).
const char* const kHelp[27] = {
    "Работа с тестом.",
    "1) Запустить программу",
    "Войти в верхнее меню \"Выбрать тест\" Выбрать файл базы теста. Тип файла *.dat, *.txt",
    "2) Нажать кнопку -> \"Начать тест\"",
    "3) Читая вопросы, выбрать кнопку с правильным номером ответа.",
    "4) После прохождения теста выводится количество набранных балов и выставляется оценка.",
    "5) В случае необходимости можно повторить тестирование, нажав на кнопку-> \"Повторить тест\" ",
    "",
    "База теста может быть выполнена с помощью текстовой программы блокнот и сохранена с ",
    "раширениями *.txt, *.dat",
    "Структура базы теста.",
    "1 строка число -Количество правильных ответов для получения оценки 3",
    "2 строка число -Количество правильных ответов для получения оценки 4",
    "3 строка число -Количество правильных ответов для получения оценки 5",
    "4 строка число -Количество минут для прохождения теста",
    "5 строка текст до 255 символов - Общее название Теста  ",
    "6 строка текст до 255 символов - Первый вопрос теста",
    "7 строка текст текст до 100 символов Вариант ответа",
    "8 строка текст текст до 100 символов Вариант ответа",
    "9 строка текст текст до 100 символов Вариант ответа",
    "10 строка текст текст до 100 символов Вариант ответа",
    "11 строка число Номер правильного ответа",
    "",
    "Количество вопросов в тесте неограниченно",
    "при этом сохраняется структура данных по методу сток (5-10)",
    "Недопустимо использовать в тесте пустые строки.",
    "Удачной работы !!!",
};
}  // namespace

// A thin tool window that may be resized; the text box keeps its size and
// place, so a smaller window cuts it off.
HelpWindow::HelpWindow() : ui::Form("TForm2") {
  setCaption("Помошь"_w);
  setClientSize(540, 384);
  setColor(ui::Color::rgb(133, 188, 250));
  setBorderStyle(ui::BorderStyle::Sizeable);
  // An 8-pixel margin all round: 540 - 2 * 8 = 524 and 384 - 2 * 8 = 368.
  Memo1.setBounds(8, 8, 524, 368);
  Memo1.setAccessibleName("Помощь"_w);
  Memo1.setReadOnly(true);
  // Without scroll bars the text has to fit the box: 27 lines in 368 pixels leave about 13 pixels
  // a line, so a larger font or more lines need a taller memo.
  Memo1.setScrollBars(ui::ScrollBars::None);
  Memo1.setColor(ui::Color::rgb(64, 128, 128));
  Memo1.setFont({"MS Sans Serif", -11, ui::colors::white, false});
  std::vector<std::string> lines;
  // The array's size is written by hand and must match the number of strings: one string too many
  // does not compile, but one too few leaves a null pointer at the end, which this loop would pass
  // on for conversion.
  for (const char* line : kHelp) lines.push_back(velmaro::toCp1251(line));
  // Moved, as the local list is not needed again.
  Memo1.setLines(std::move(lines));
}

}  // namespace trainer
