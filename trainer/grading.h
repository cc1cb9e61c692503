#pragma once
// The grade of an attempt and the name of its result report.
#include <string>

#include "common/clock.h"

namespace trainer {

struct Grade {
  int value = 2;
  std::string caption;  // ocenka in the original: shown and written into the report
  std::string word;     // ocnm: the grade word that begins the file name
};

// Starts at 2; each threshold reached (3, then 4, then 5) overrides what
// came before, so the thresholds need not grow.
Grade grade(int rightAnswers, int os3, int os4, int os5);

// "4 Оценка Тестов Тест 7АДата 14_12_2009 10_26_05.txt": the grade word,
// the student's name and group (as sign-in joined them), the date and time of the finish
// with their separators turned into "_". A "/" typed into the name or the
// group becomes "_" too, so the name never leaves the report folder; every
// other character stays as typed.
std::string reportFileName(const std::string& gradeWord, const std::string& student,
                           const velmaro::LocalTime& at);

}  // namespace trainer
