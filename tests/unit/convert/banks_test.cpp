// Small banks of each format, one construct each, through the command: the
// test it writes (checked by velmaro-check), or the finding at the line of
// the question it could not carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_convert.h"
#include "tests/unit/case_names.h"

namespace {

using namespace converttest;

// One bank and what the command must do with it. The last three fields can combine: a bank with
// one question carried and one skipped has lines in both test and findings, and exit 1.
struct Case {
  const char* what;
  // The stem matters as well as the extension: with no category in the bank it becomes the title
  // of the test, which is why many expected tests carry the title "b".
  const char* file;     // the bank's name, which tells its format
  std::string bank;     // UTF-8
  // Five header lines (right answers needed for grades 3, 4 and 5, minutes, title), then six for a
  // question: its text, four answers and the number of the right one, counted from 1. A typed
  // answer leaves the four answer lines empty and stands in the sixth.
  Lines test = {};      // the test written (UTF-8 lines); empty: none written
  Lines findings = {};  // what is printed before the summary
  // 0 when the whole bank was carried over, 1 when a question was skipped, even if others were
  // written, 2 when the file could not be read as a bank.
  int exit = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure instead
// of a dump of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class BankReadings : public ::testing::TestWithParam<Case> {};

TEST_P(BankReadings, WriteTheTestOrTellTheQuestion) {
  const Case& c = GetParam();
  const fs::path dir = checktest::freshFolder();
  writeUtf8(dir / c.file, c.bank);
  // The output is called t.txt whatever the bank is called, so a title of "b" shows that it came
  // from the bank's name and not from the output's.
  const CheckRun run = runConvert(dir, {c.file, "-o", "t.txt"});
  EXPECT_EQ(run.exit, c.exit) << run.err;
  // Has to stop the test: with no output the range below would end before its beginning, and
  // back() on an empty vector is undefined.
  ASSERT_FALSE(run.out.empty()) << run.err;
  // A file that is no bank gets no summary.
  const bool summary = c.exit != 2;
  // The summary is the last line printed and is cut off before comparing. A bank with one skipped
  // question prints two lines: the finding, compared here in full, and the summary, of which the
  // start is checked next.
  EXPECT_EQ(Lines(run.out.begin(), run.out.end() - (summary ? 1 : 0)), c.findings);
  if (summary) {
    EXPECT_TRUE(run.out.back().starts_with(std::string(c.file) + ": итог: ")) << run.out.back();
  }
  if (c.test.empty()) {
    EXPECT_FALSE(fs::exists(dir / "t.txt"));
    return;
  }
  EXPECT_EQ(testLines(dir / "t.txt"), c.test);
  expectChecksClean(dir, "t.txt");
}

// One question's test: header for one question (every grade at 1 right
// answer, one minute) and its six lines.
Lines one(const std::string& title, const Lines& question) {
  // 50, 70 and 90 % of one question all round up to 1. With the title and the question the result
  // has 11 lines, provided the caller passes six.
  Lines t{"1", "1", "1", "1", title};
  t.insert(t.end(), question.begin(), question.end());
  return t;
}

std::string skipped(const char* file, int line, const std::string& start, const std::string& why) {
  return std::string(file) + ":" + std::to_string(line) + ": предупреждение: вопрос «" + start + "»: " + why;
}

INSTANTIATE_TEST_SUITE_P(
    Gift, BankReadings,
    ::testing::Values(
        Case{"multiple choice with category comments and a name", "b.gift",
             "// История, 8 класс\n$CATEGORY: $course$/top/История России\n\n::Q1:: В каком году основан "
             "Петербург? {\n=1703 # верно\n~1812\n~1613\n~1147\n}\n",
             one("История России", {"В каком году основан Петербург?", "1703", "1812", "1613", "1147", "1"})},
        Case{"two answers filled up with dashes", "b.gift", "Земля круглая? {~нет =да}\n",
             one("b", {"Земля круглая?", "нет", "да", "—", "—", "2"})},
        Case{"true and false", "b.gift",
             "Волга впадает в Каспийское море. {TRUE#Да}\n\nДнепр течёт на север. {F}\n",
             Lines{"1", "2", "2", "2", "b", "Волга впадает в Каспийское море.", "Верно", "Неверно", "—", "—",
                   "1", "Днепр течёт на север.", "Верно", "Неверно", "—", "—", "2"}},
        Case{"a short answer becomes a typed answer", "b.gift", "Автор «Войны и мира»? {=Толстой}\n",
             one("b", {"Автор «Войны и мира»?", "", "", "", "", "Толстой"})},
        Case{"a missing word", "b.gift", "Москва стоит на реке {=Москве ~Неве ~Оке} с XII века.\n",
             one("b", {"Москва стоит на реке _____ с XII века.", "Москве", "Неве", "Оке", "—", "1"})},
        Case{"escaped signs and a question over several lines", "b.gift",
             "Чему равно 2\\=2 \\{истина\\}\nв записи \\:\\:? {\n=верно\\~да\n~неверно\n}\n",
             one("b", {"Чему равно 2=2 {истина} в записи ::?", "верно~да", "неверно", "—", "—", "1"})},
        Case{"HTML reduced to its text", "b.gift",
             "[html]<p>Кто написал <b>«Евгения&nbsp;Онегина»</b>?</p> {=Пушкин ~Лермонтов}\n",
             one("b", {"Кто написал «Евгения\u00a0Онегина»?", "Пушкин", "Лермонтов", "—", "—", "1"})},
        Case{"several right answers",
             "b.gift",
             "Чётные числа {~%50%2 ~%50%4 ~%-100%3}\n",
             {},
             {skipped("b.gift", 1, "Чётные числа", "несколько верных ответов, а в тесте верен один")},
             1},
        Case{"a partly right answer",
             "b.gift",
             "Примерно {=100 ~%50%99 ~5}\n",
             {},
             {skipped("b.gift", 1, "Примерно", "ответ засчитывается лишь частично (вес меньше 100%)")},
             1},
        Case{"five answers",
             "b.gift",
             "\n\nЦвет {=a ~b ~c ~d ~e}\n",
             {},
             {skipped("b.gift", 3, "Цвет", "ответов 5, а в тесте их не больше четырёх")},
             1},
        Case{"matching",
             "b.gift",
             "Пары {=кот -> мяу =пёс -> гав}\n",
             {},
             {skipped("b.gift", 1, "Пары", "вопрос на соответствие (пары «->»): в тесте такого нет")},
             1},
        Case{"numerical range",
             "b.gift",
             "Пи {#3.14:0.01}\n",
             {},
             {skipped("b.gift", 1, "Пи",
                      "числовой вопрос (число с допуском или диапазон): в тесте такого нет")},
             1},
        Case{"essay",
             "b.gift",
             "Опишите лето {}\n",
             {},
             {skipped("b.gift", 1, "Опишите лето",
                      "вопрос-эссе (ответ в свободной форме): в тесте такого нет")},
             1},
        Case{"several accepted short answers",
             "b.gift",
             "Столица {=Москва =Moscow}\n",
             {},
             {skipped("b.gift", 1, "Столица",
                      "короткий ответ, принимаются несколько ответов (2), а тест проверяет один")},
             1},
        Case{"a character Windows-1251 lacks",
             "b.gift",
             "Буква α {=альфа ~бета}\n",
             {},
             {skipped("b.gift", 1, "Буква α",
                      "знака «α» (U+03B1) нет в кодировке Windows-1251, в которой тренажёр читает тесты")},
             1},
        Case{"a table in HTML",
             "b.gift",
             "[html]<table><tr><td>1</td></tr></table> {=a ~b}\n",
             {},
             {skipped("b.gift", 1, "<table><tr><td>1</td></tr></table>",
                      "разметку HTML <table> нельзя свести к тексту")},
             1},
        Case{"braces never closed",
             "b.gift",
             "Вопрос {=a ~b\n",
             {},
             {skipped("b.gift", 1, "Вопрос", "нет закрывающей скобки «}» после ответов")},
             1}),
    velmaro::testing::CaseNames<&Case::what>{});

// The answer letter becomes a number: B gives 2. Where the ANSWER line is absent just the first
// question is lost; the second is still written, with exit 1. The header counts the questions
// carried over, so it is that of one question (1, 1, 1, 1) and not of two (1, 2, 2, 2).
INSTANTIATE_TEST_SUITE_P(
    Aiken, BankReadings,
    ::testing::Values(
        Case{"four answers", "b.txt",
             "Сколько материков на Земле?\nA. 5\nB. 6\nC. 7\nD. 8\nANSWER: B\n\nСамый большой океан?\nA) "
             "Тихий\nB) Атлантический\nANSWER: A\n",
             Lines{"1", "2", "2", "2", "b", "Сколько материков на Земле?", "5", "6", "7", "8", "2",
                   "Самый большой океан?", "Тихий", "Атлантический", "—", "—", "1"}},
        Case{"five answers",
             "b.txt",
             "Цвет?\nA. a\nB. b\nC. c\nD. d\nE. e\nANSWER: E\n",
             {},
             {skipped("b.txt", 1, "Цвет?", "ответов 5, а в тесте их не больше четырёх")},
             1},
        Case{"no answer line",
             "b.txt",
             "Цвет?\nA. a\nB. b\n\nВкус?\nA. c\nB. d\nANSWER: A\n",
             one("b", {"Вкус?", "c", "d", "—", "—", "1"}),
             {skipped("b.txt", 1, "Цвет?", "нет строки «ANSWER:» с буквой верного ответа")},
             1},
        Case{"an answer letter with no answer",
             "b.txt",
             "Цвет?\nA. a\nB. b\nANSWER: C\n",
             {},
             {skipped("b.txt", 1, "Цвет?", "верный ответ C, а ответа с такой буквой нет")},
             1}),
    velmaro::testing::CaseNames<&Case::what>{});

std::string quiz(const std::string& questions) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n" + questions + "</quiz>\n";
}
// The fraction is the percentage of the grade: 100 is a right answer, while 50 twice means two
// right ones. The text is inserted as it is, so the caller must escape markup in it. The feedback
// is there to be ignored and must not turn up in the test.
std::string answer(int fraction, const std::string& text) {
  return "<answer fraction=\"" + std::to_string(fraction) + "\" format=\"html\"><text>" + text +
         "</text><feedback><text>ok</text></feedback></answer>\n";
}
// The text goes into a CDATA section, so HTML can be passed without escaping, but rest is raw XML.
// The name "q" appears in no expected line: findings quote the question's text.
std::string question(const std::string& type, const std::string& text, const std::string& rest) {
  return "<question type=\"" + type +
         "\">\n<name><text>q</text></name>\n<questiontext format=\"html\"><text><![CDATA[" + text +
         "]]></text></questiontext>\n" + rest + "</question>\n";
}

INSTANTIATE_TEST_SUITE_P(
    MoodleXml, BankReadings,
    ::testing::Values(
        Case{"multiple choice under a category", "b.xml",
             quiz("<question type=\"category\"><category><text>$course$/top/Физика 7 класс</text></category>"
                  "</question>\n" +
                  question("multichoice", "<p>Единица силы &mdash; это</p>",
                           "<single>true</single>\n" + answer(0, "джоуль") +
                               answer(100, "&lt;b&gt;ньютон&lt;/b&gt;") + answer(0, "ватт"))),
             one("Физика 7 класс", {"Единица силы — это", "джоуль", "ньютон", "ватт", "—", "2"})},
        Case{"true or false", "b.xml",
             quiz(question("truefalse", "Свет быстрее звука", answer(100, "true") + answer(0, "false"))),
             one("b", {"Свет быстрее звука", "Верно", "Неверно", "—", "—", "1"})},
        Case{"short answer", "b.xml",
             quiz(question("shortanswer", "Столица Италии?",
                           "<usecase>0</usecase>\n" + answer(100, "Рим") + answer(0, "Милан"))),
             one("b", {"Столица Италии?", "", "", "", "", "Рим"})},
        Case{"short answer with a wildcard",
             "b.xml",
             quiz(question("shortanswer", "Фамилия?", answer(100, "Пуш*"))),
             {},
             {skipped("b.xml", 3, "Фамилия?",
                      "в ответе «Пуш*» подстановочный знак «*», а тест сравнивает ответ целиком")},
             1},
        Case{"several right answers",
             "b.xml",
             quiz(question("multichoice", "Простые числа",
                           "<single>false</single>\n" + answer(50, "2") + answer(50, "3") +
                               answer(-100, "4"))),
             {},
             {skipped("b.xml", 3, "Простые числа", "несколько верных ответов, а в тесте верен один")},
             1},
        Case{"matching",
             "b.xml",
             quiz(question("matching", "Пары", "")),
             {},
             {skipped("b.xml", 3, "Пары", "вопрос на соответствие: в тесте такого нет")},
             1},
        Case{"embedded answers",
             "b.xml",
             quiz(question("multianswer", "Текст {1:SA:=x}", "")),
             {},
             {skipped("b.xml", 3, "Текст {1:SA:=x}",
                      "вопрос из вложенных ответов (Cloze): в тесте такого нет")},
             1},
        Case{"a list in HTML",
             "b.xml",
             quiz(question("multichoice", "<ul><li>a</li></ul>", answer(100, "a") + answer(0, "b"))),
             {},
             {skipped("b.xml", 3, "<ul><li>a</li></ul>", "разметку HTML <ul> нельзя свести к тексту")},
             1},
        Case{"a picture whose file is not there",
             "b.xml",
             quiz(question("multichoice", "Что это? <img src=\"@@PLUGINFILE@@/kot.jpg\">",
                           answer(100, "кот") + answer(0, "пёс"))),
             {},
             {skipped("b.xml", 3, "Что это?", "файл «kot.jpg» не вложен в вопрос")},
             1},
        Case{"no XML at all",
             "b.xml",
             "<?xml version=\"1.0\"?>\n<quiz>\n<question>\n</quiz>\n",
             {},
             {"b.xml:4: ошибка: это не документ XML: элемент <question> закрыт тегом </quiz>"},
             2}),
    velmaro::testing::CaseNames<&Case::what>{});

// A picture travels with its question: the platform's file is written into
// the test's media folder and the question names it as the trainer reads
// such names.
TEST(BankPictures, XmlFileLandsInTheMediaFolder) {
  const fs::path dir = checktest::freshFolder();
  // The explicit lengths keep the zero byte after JFIF, at which a plain C string would end. The
  // file written must match these 16 bytes.
  const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string("JFIF\0", 5) + "picture";
  // Built by hand because question() has no place for a file inside the question text. The
  // picture's address has %20 where the file's name has a space, so the two match only after
  // decoding, and the base64 data is broken over lines that the decoder must skip.
  writeUtf8(
      dir / "b.xml",
      quiz(
          "<question type=\"multichoice\"><questiontext format=\"html\"><text><![CDATA[<p>Кто "
          "это?</p><p><img "
          "src=\"@@PLUGINFILE@@/kot%20ryzhij.jpg\" alt=\"\"></p>]]></text>"
          "<file name=\"kot ryzhij.jpg\" path=\"/\" encoding=\"base64\">\n/9j/4EpGSUYA\ncGljdHVyZQ==\n</file>"
          "</questiontext>" +
          answer(100, "кот") + answer(0, "пёс") + "</question>\n"));
  const CheckRun run = runConvert(dir, {"b.xml", "-o", "Звери.txt"});
  EXPECT_EQ(run.exit, 0) << run.err;
  // One line means the summary alone, with no finding about the picture.
  ASSERT_EQ(run.out.size(), 1u);
  EXPECT_TRUE(run.out[0].ends_with("файлы вопросов (1) записаны в папку «Звери.baz»")) << run.out[0];
  // The image tag is replaced by a reference in the question's own line. The title is still "b",
  // while the media folder takes its name from the output file.
  EXPECT_EQ(testLines(dir / "Звери.txt"),
            one("b", {"Кто это? См. файл \"kot ryzhij.jpg\"", "кот", "пёс", "—", "—", "1"}));
  EXPECT_EQ(velmaro::readFileBytes(dir / "Звери.baz" / "kot ryzhij.jpg").value, jpeg);
  const CheckRun check = checktest::runChecker(dir, {"Звери.txt"});
  EXPECT_EQ(check.exit, 0);
  ASSERT_FALSE(check.out.empty());
  EXPECT_NE(check.out.back().find("ссылок на файлы 1"), std::string::npos) << check.out.back();
  // The checker looks for the file and finds it: nothing said about it.
  for (const auto& line : check.out) EXPECT_EQ(line.find("kot"), std::string::npos) << line;
}

}  // namespace
