// A line missing or left over shifts every later line of a test: the
// checker tells it once, at the question where the shift begins, and goes
// on from the realigned file, so the questions after it are judged as the
// teacher wrote them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "run_checker.h"
#include "tests/unit/case_names.h"

namespace {

using namespace checktest;
using Lines = std::vector<std::string>;

// Five questions; the second asks for a typed answer.
Lines fiveQuestions() {
  return {"1",     "2",       "3",       "20",     "Проба", "Сколько будет 2+2?",
          "3",     "4",       "5",       "6",      "2",     "Столица Франции?",
          "",      "",        "",        "",       "Париж", "Какого цвета небо?",
          "синее", "зелёное", "красное", "белое",  "1",     "Самая длинная река?",
          "Нил",   "Волга",   "Обь",     "Лена",   "1",     "Сколько дней в неделе?",
          "пять",  "шесть",   "семь",    "восемь", "3"};
}

struct Case {
  const char* what;
  std::function<void(Lines&)> change;
  Lines findings;  // all the checker prints before its summary
  const char* counts = "вопросов 5, из них с вводом ответа 1";
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class ShiftedQuestions : public ::testing::TestWithParam<Case> {};

TEST_P(ShiftedQuestions, AreToldOnceWhereTheShiftBegins) {
  const Case& c = GetParam();
  const fs::path dir = freshFolder();
  Lines test = fiveQuestions();
  c.change(test);
  writeTest(dir / "t.txt", test);
  const CheckRun run = runChecker(dir, {"t.txt"});
  ASSERT_FALSE(run.out.empty());
  EXPECT_EQ(Lines(run.out.begin(), run.out.end() - 1), c.findings);
  EXPECT_TRUE(run.out.back().starts_with(std::string("t.txt: итог: ") + c.counts)) << run.out.back();
  EXPECT_EQ(run.exit, c.findings.empty() ? 0 : 1);
}

const std::string kOn = "; дальше файл проверен с этой строки";

INSTANTIATE_TEST_SUITE_P(
    Checker, ShiftedQuestions,
    ::testing::Values(
        Case{"no shift", [](Lines&) {}, {}},
        Case{"an empty line of a typed answer missing",
             [](Lines& l) { l.erase(l.begin() + 12); },
             {"t.txt:12: ошибка: вопрос 2: похоже, в вопросе не хватает строки — следующий вопрос «Какого "
              "цвета "
              "небо?» начинается уже со строки 17, а не 18" +
              kOn},
             // The question that lost a line is told, not judged: no typed answer counted.
             "вопросов 5, из них с вводом ответа 0"},
        Case{"a line left over in question 1",
             [](Lines& l) { l.insert(l.begin() + 10, "7"); },
             {"t.txt:6: ошибка: вопрос 1: похоже, в вопросе лишняя строка — следующий вопрос «Столица "
              "Франции?» "
              "начинается лишь со строки 13, а не 12" +
              kOn}},
        Case{"the right answer of question 3 missing",
             [](Lines& l) { l.erase(l.begin() + 22); },
             {"t.txt:18: ошибка: вопрос 3: похоже, в вопросе не хватает строки — следующий вопрос «Самая "
              "длинная "
              "река?» начинается уже со строки 23, а не 24" +
              kOn}},
        Case{
            "two answers of question 1 missing",
            [](Lines& l) { l.erase(l.begin() + 7, l.begin() + 9); },
            {"t.txt:6: ошибка: вопрос 1: похоже, в вопросе не хватает двух строк — следующий вопрос «Столица "
             "Франции?» начинается уже со строки 10, а не 12" +
             kOn}},
        Case{"a shift and a mistake after it",
             [](Lines& l) {
               l.erase(l.begin() + 12);
               l[31] = "шесть";
             },
             {"t.txt:12: ошибка: вопрос 2: похоже, в вопросе не хватает строки — следующий вопрос «Какого "
              "цвета "
              "небо?» начинается уже со строки 17, а не 18" +
                  kOn,
              "t.txt:32: предупреждение: вопрос 5: ответы 2 и 3 одинаковы: «шесть»"},
             "вопросов 5, из них с вводом ответа 0"},
        Case{"no title",
             [](Lines& l) { l.erase(l.begin() + 4); },
             {"t.txt:5: ошибка: нет строки с названием теста: строка 5 «Сколько будет 2+2?» — уже текст "
              "первого "
              "вопроса" +
              kOn}},
        // A question wrong in itself, its neighbours in place, is no shift.
        Case{"a right answer out of range",
             [](Lines& l) { l[10] = "7"; },
             {"t.txt:11: ошибка: вопрос 1: правильный ответ 7, а ответов с таким номером нет (только 1–4): "
              "верно "
              "ответить нельзя"}}),
    velmaro::testing::CaseNames<&Case::what>{});

}  // namespace
