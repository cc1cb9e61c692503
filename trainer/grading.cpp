#include "trainer/grading.h"

#include <algorithm>

#include "common/cp1251.h"
#include "common/format.h"

namespace trainer {

using namespace velmaro::literals;

Grade grade(int rightAnswers, int os3, int os4, int os5) {
  int value = 2;
  if (rightAnswers >= os3) value = 3;
  if (rightAnswers >= os4) value = 4;
  if (rightAnswers >= os5) value = 5;
  Grade g;
  g.value = value;
  g.caption = value == 2 ? "Тест не  пройден, Ваша оценка 2"_w
                         : "Тест пройден Ваша оценка "_w + std::to_string(value);
  g.word = std::to_string(value) + " Оценка"_w;
  return g;
}

std::string reportFileName(const std::string& gradeWord, const std::string& student,
                           const velmaro::LocalTime& at) {
  std::string date = velmaro::shortDate(at);
  std::replace(date.begin(), date.end(), '.', '_');
  std::string time = velmaro::longTime(at);
  std::replace(time.begin(), time.end(), ':', '_');
  std::string name = gradeWord + " " + student + "Дата "_w + date + " " + time + ".txt";
  // The name begins with the grade word, so it is never "." or ".."; only
  // the separator (and NUL, which no file name can hold) must go.
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  return name;
}

}  // namespace trainer
