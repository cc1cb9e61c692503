/*
 * Puts the statistics into words and table cells, so that the window, the printout and the command
 * line show the same figures in the same form. Small formatters turn numbers, shares and flags
 * into text, and the table builders combine them without changing the figures. The order of the
 * questions is worked out separately as a list of indices, which the caller passes to the question
 * table and can use for the chart or a clicked row as well. A figure that does not exist is shown
 * as a dash.
 */
#include "gradebook/statisticstext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "common/cp1251.h"
#include "common/format.h"

namespace gradebook {

using namespace velmaro::literals;

std::string decimalText(double value, int places) {
  char out[64];
  std::snprintf(out, sizeof out, "%.*f", places, value);
  std::string s = out;
  // A small negative value may round to zero: -0.004 with two places is "-0.00" and loses its
  // sign, while "-0.25" keeps it. This has to run before the point becomes a comma, as the search
  // looks for a point.
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);  // no "-0,00"
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// Rounded as in questionChart, so a bar and its table cell agree.
std::string percentText(double share) { return std::to_string(velmaro::roundEven(share * 100)) + " %"; }

// The texts come in this fixed order, whichever flags are set.
std::string flagsText(unsigned flags) {
  std::string out;
  auto add = [&](const std::string& text) { out += (out.empty() ? "" : "; ") + text; };
  if (flags & kNegativeDiscrimination) add("сильные ошибаются чаще слабых"_w);
  if (flags & kTooHard) add("почти все ошибаются"_w);
  if (flags & kTooEasy) add("почти никто не ошибается"_w);
  return out;
}

namespace {

std::string optionalDecimal(const std::optional<double>& v, int places) {
  return v ? decimalText(*v, places) : std::string("-");
}

std::string optionalPercent(const std::optional<double>& v) { return v ? percentText(*v) : std::string("-"); }

// Without attempts there is no share to divide out, so a dash is given.
std::string shareOf(int count, int of) { return of ? percentText(static_cast<double>(count) / of) : "-"; }

}  // namespace

TextTable gradeTable(const TestStats& test) {
  TextTable t;
  t.header = {"Оценка"_w, "Попыток"_w, "Доля"_w};
  for (int grade = 5; grade >= 2; --grade)
    t.rows.push_back({std::to_string(grade), std::to_string(test.grades.of(grade)),
                      shareOf(test.grades.of(grade), test.attempts)});
  // Added only when there are such grades; without this row the shares would then not add up to
  // the whole.
  if (test.grades.other)
    t.rows.push_back(
        {"другая"_w, std::to_string(test.grades.other), shareOf(test.grades.other, test.attempts)});
  return t;
}

TextTable classTable(const TestStats& test) {
  TextTable t;
  t.header = {"Класс"_w, "Попыток"_w, "Средний балл"_w, "5", "4", "3", "2"};
  for (const ClassStats& c : test.classes) {
    // Reports without a class are a row of their own, under a caption instead of an empty cell.
    std::vector<std::string> row = {c.name.empty() ? "(не указан)"_w : c.name, std::to_string(c.attempts),
                                    optionalDecimal(c.meanScore, 2)};
    for (int grade = 5; grade >= 2; --grade) row.push_back(std::to_string(c.grades.of(grade)));
    t.rows.push_back(std::move(row));
  }
  return t;
}

TextTable questionTable(const TestStats& test, const std::vector<std::size_t>& order) {
  TextTable t;
  t.header = {"№"_w,          "Ответов"_w, "Неверно"_w,      "Слабые: неверно"_w, "Сильные: неверно"_w,
              "Различение"_w, "Отметка"_w, "Текст вопроса"_w};
  // The order decides both which questions appear and where; each index must be valid for
  // test.questions, and an empty order gives the header alone.
  for (std::size_t i : order) {
    const QuestionStats& q = test.questions[i];
    t.rows.push_back({std::to_string(q.number), std::to_string(q.answered), percentText(q.difficulty),
                      optionalPercent(q.lowerWrong), optionalPercent(q.upperWrong),
                      optionalDecimal(q.discrimination, 2), flagsText(q.flags), q.text});
  }
  return t;
}

std::vector<std::size_t> questionOrder(const TestStats& test, QuestionOrder order) {
  std::vector<std::size_t> out(test.questions.size());
  // Starts with the order of the test, which Number returns unchanged. The sorts below are stable,
  // so equal figures keep it.
  std::iota(out.begin(), out.end(), std::size_t{0});
  const auto& q = test.questions;
  if (order == QuestionOrder::Difficulty)
    std::stable_sort(out.begin(), out.end(),
                     [&](std::size_t a, std::size_t b) { return q[a].difficulty > q[b].difficulty; });
  if (order == QuestionOrder::Discrimination)
    std::stable_sort(out.begin(), out.end(), [&](std::size_t a, std::size_t b) {
      const auto &da = q[a].discrimination, &db = q[b].discrimination;
      // A question with a figure comes before one without, and two without count as equal, which
      // keeps the comparison consistent for the sort and the values below present. Discriminations
      // 0.3, none, -0.1, 0.3 give the indices 2, 0, 3, 1.
      if (!da || !db) return da.has_value() && !db.has_value();
      return *da < *db;
    });
  return out;
}

std::string summaryText(const TestStats& test) {
  std::string s = "Попыток: "_w + std::to_string(test.attempts) + ". " + "Средний балл: "_w +
                  optionalDecimal(test.meanScore, 2) + ". " + "Медиана времени, сек.: "_w +
                  (test.medianSeconds ? velmaro::formatReal(*test.medianSeconds) : std::string("-")) + ".";
  // Mentioned only when there were any.
  if (test.timeOuts) s += " " + "Время истекло: "_w + std::to_string(test.timeOuts) + ".";
  return s;
}

std::vector<std::string> methodLines(const TestStats& test) {
  std::vector<std::string> lines;
  if (test.untitled)
    lines.push_back(
        "Отчеты без строки названия (тест из настроек) собраны здесь в один тест; если тест в настройках менялся, вопросы разных тестов с одним номером сложены вместе."_w);
  // The percentages here and in the next line are plain text: if the grouping or the limits of the
  // flags change, these sentences must be changed with them.
  lines.push_back(
      "Неверно - доля неверных ответов среди ответивших на вопрос. Различение - доля неверных среди 27 % попыток с наименьшим баллом минус доля среди 27 % с наибольшим; попытки с одинаковым баллом на границе группы входят в нее равными долями."_w);
  lines.push_back(
      "Отметки: \"почти все ошибаются\" - неверно не меньше 90 %, \"почти никто не ошибается\" - не больше 10 %, \"сильные ошибаются чаще слабых\" - различение меньше нуля (часто неверный ключ или двусмысленный вопрос)."_w);
  // Without groups there is no discrimination at all, so this note takes the place of the
  // small-sample one; never do both appear.
  if (test.groupSize == 0) lines.push_back("Меньше двух попыток с баллом: различение не считается."_w);
  else if (test.attempts < kReliableAttempts)
    lines.push_back("Попыток меньше "_w + std::to_string(kReliableAttempts) + ": в группах по "_w +
                    std::to_string(test.groupSize) + ", различение - лишь грубая подсказка."_w);
  return lines;
}

}  // namespace gradebook
