#include "gradebook/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "gradebook/collect.h"
#include "support.h"

namespace gradebook {
namespace {
using velmaro::toCp1251;
using velmaro::toUtf8;

// One answer line of a report: the question's number, and for a wrong
// answer the question's text.
struct Answer {
  int number;
  const char* wrongText = nullptr;  // null: answered right
};

// A report as the trainer writes it (UTF-8 here, Windows-1251 in the file).
struct Report {
  const char* title;  // null: the configured test, no title line
  const char* name;
  const char* group;
  std::vector<Answer> answers;
  int score;
  int grade;
  int seconds;
  bool timedOut = false;
};

std::string reportText(const Report& r) {
  std::string t = std::string("Тестируется ученик: ") + r.name + ", " + r.group + ", 05.03.2024 ,9:05:07\r\n";
  if (r.title) {
    t += std::string("Выбран самостоятельно тест:") + r.title + "\r\n\r\n";
    t += std::string(r.title) + "\r\n\r\n 1 2 3\r\n";
  }
  for (const Answer& a : r.answers) {
    t += "Вопрос: " + std::to_string(a.number) + (a.wrongText ? "   Не правильно\r\n" : "   Правильно\r\n");
    if (a.wrongText) t += std::string(a.wrongText) + "\r\n";
  }
  t += "\r\nТест завершен Количество правильных ответов " + std::to_string(r.score) + "\r\n";
  t += r.grade == 2 ? std::string("Тест не  пройден, Ваша оценка 2\r\n")
                    : "Тест пройден Ваша оценка " + std::to_string(r.grade) + "\r\n";
  t += "Время прохождения теста " + std::to_string(r.seconds) + " сек.\r\n";
  if (r.timedOut) t += "Исчерпан лимит времени.\r\n";
  t += "/home/u/velmaro/" + std::to_string(r.grade) + " Оценка " + r.name + " " + r.group +
       "Дата 05_03_2024 9_05_07.txt\r\n";
  return t;
}

// The statistics of the reports, each read into its journal row as the
// journal does.
std::vector<TestStats> statisticsOf(const std::vector<Report>& reports) {
  StatisticsBuilder builder;
  int n = 0;
  for (const Report& r : reports) {
    const std::string bytes = toCp1251(reportText(r));
    ReportRecord record("r" + std::to_string(++n) + ".txt");
    parseReport(bytes, record);
    builder.add(record, bytes);
  }
  return std::move(builder).finish();
}

const TestStats& testNamed(const std::vector<TestStats>& tests, const std::string& title) {
  for (const TestStats& t : tests)
    if (toUtf8(t.title) == title) return t;
  ADD_FAILURE() << "no test " << title;
  static const TestStats none;
  return none;
}

const QuestionStats& question(const TestStats& t, int number) {
  for (const QuestionStats& q : t.questions)
    if (q.number == number) return q;
  ADD_FAILURE() << "no question " << number << " in " << toUtf8(t.title);
  static const QuestionStats none;
  return none;
}

constexpr double kNear = 1e-12;

// Algebra, worked by hand. Four attempts: a group is round(27 % of 4) = 1
// attempt. The lowest score 1 is shared by A and C, so each is half of the
// lower group; the highest score 2 by B and D, each half of the upper one.
//   A  score 1  7а  Q1 right  Q2 wrong  Q3 wrong   100 s
//   B  score 2  7а  Q1 wrong  Q2 right  Q3 right   200 s
//   C  score 1  7б  Q1 wrong  Q2 right  (time-out) 300 s
//   D  score 2  7б  Q1 wrong  Q2 right  Q3 right   400 s
// Q1: lower wrong share (0·½ + 1·½) / 1 = ½, upper 1: discrimination −½,
//     the strong students miss it more often. Difficulty 3/4.
// Q2: lower ½, upper 0: ½. Difficulty 1/4.
// Q3: C never reached it: lower (A only, ½ of the group) 1, upper 0: 1.
//     Answered by 3, wrong once: 1/3.
const std::vector<Report> kAlgebra = {
    {"Алгебра", "Аксенов Антон", "7а", {{1}, {2, "Сколько будет 2+2?"}, {3, "Корень из 9?"}}, 1, 2, 100},
    {"Алгебра", "Белов Борис", "7а", {{1, "Сколько сторон у квадрата?"}, {2}, {3}}, 2, 4, 200},
    {"Алгебра", "Васина Вера", "7б", {{1, "Сколько сторон у квадрата?"}, {2}}, 1, 2, 300, true},
    {"Алгебра", "Громов Глеб", "7б", {{1, "Сколько сторон у квадрата?"}, {2}, {3}}, 2, 5, 400},
};

TEST(Statistics, TestFiguresWorkedByHand) {
  const auto tests = statisticsOf(kAlgebra);
  ASSERT_EQ(tests.size(), 1u);
  const TestStats& t = tests[0];
  EXPECT_EQ(toUtf8(t.title), "Алгебра");
  EXPECT_FALSE(t.untitled);
  EXPECT_EQ(t.attempts, 4);
  EXPECT_DOUBLE_EQ(*t.meanScore, 1.5);
  EXPECT_EQ(t.grades, (GradeCounts{{2, 0, 1, 1}, 0}));
  EXPECT_DOUBLE_EQ(*t.medianSeconds, 250);
  EXPECT_EQ(t.timeOuts, 1);
  EXPECT_EQ(t.groupSize, 1);

  struct Expected {
    int number;
    const char* text;
    int answered, wrong;
    double difficulty, lower, upper, discrimination;
    unsigned flags;
  };
  const Expected expected[] = {
      {1, "Сколько сторон у квадрата?", 4, 3, 0.75, 0.5, 1.0, -0.5, kNegativeDiscrimination},
      {2, "Сколько будет 2+2?", 4, 1, 0.25, 0.5, 0.0, 0.5, 0},
      {3, "Корень из 9?", 3, 1, 1.0 / 3, 1.0, 0.0, 1.0, 0},
  };
  ASSERT_EQ(t.questions.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Expected& e = expected[i];
    const QuestionStats& q = t.questions[i];
    EXPECT_EQ(q.number, e.number);
    EXPECT_EQ(toUtf8(q.text), e.text) << e.number;
    EXPECT_EQ(q.answered, e.answered) << e.number;
    EXPECT_EQ(q.wrong, e.wrong) << e.number;
    EXPECT_NEAR(q.difficulty, e.difficulty, kNear) << e.number;
    ASSERT_TRUE(q.discrimination) << e.number;
    EXPECT_NEAR(*q.lowerWrong, e.lower, kNear) << e.number;
    EXPECT_NEAR(*q.upperWrong, e.upper, kNear) << e.number;
    EXPECT_NEAR(*q.discrimination, e.discrimination, kNear) << e.number;
    EXPECT_EQ(q.flags, e.flags) << e.number;
  }

  ASSERT_EQ(t.classes.size(), 2u);
  EXPECT_EQ(toUtf8(t.classes[0].name), "7а");
  EXPECT_EQ(t.classes[0].attempts, 2);
  EXPECT_DOUBLE_EQ(*t.classes[0].meanScore, 1.5);
  EXPECT_EQ(t.classes[0].grades, (GradeCounts{{1, 0, 1, 0}, 0}));
  EXPECT_EQ(toUtf8(t.classes[1].name), "7б");
  EXPECT_EQ(t.classes[1].attempts, 2);
  EXPECT_EQ(t.classes[1].grades, (GradeCounts{{1, 0, 0, 1}, 0}));
}

// Ten attempts: a group is round(2.7) = 3. Sorted scores
// 1 2 4 4 4 5 6 6 6 8: the lower group takes 1 and 2 whole and a third of
// each 4 (one place left for three), the upper group 8 whole and two thirds
// of each 6 (two places for three).
// Wrong on Q1: scores 1, the first 4, the second 4, the first 6.
//   lower: (1 + ⅓ + ⅓) / 3 = 5/9; upper: ⅔ / 3 = 2/9; discrimination 1/3.
// The journal's order does not matter: the same attempts reversed give the
// same figures.
TEST(Statistics, TiesAtTheGroupEdgeShareTheirPlaces) {
  const int scores[] = {4, 6, 1, 4, 8, 6, 2, 5, 4, 6};
  const bool wrong[] = {true, true, true, true, false, false, false, false, false, false};
  std::vector<Report> reports;
  for (std::size_t i = 0; i < std::size(scores); ++i)
    reports.push_back(
        {"Сети", "Ученик", "8в", {{1, wrong[i] ? "Что такое IP?" : nullptr}}, scores[i], 3, 60});
  for (bool reversed : {false, true}) {
    if (reversed) std::reverse(reports.begin(), reports.end());
    const auto tests = statisticsOf(reports);
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].groupSize, 3);
    const QuestionStats& q = question(tests[0], 1);
    EXPECT_EQ(q.answered, 10);
    EXPECT_NEAR(q.difficulty, 0.4, kNear);
    EXPECT_NEAR(*q.lowerWrong, 5.0 / 9, kNear) << reversed;
    EXPECT_NEAR(*q.upperWrong, 2.0 / 9, kNear) << reversed;
    EXPECT_NEAR(*q.discrimination, 1.0 / 3, kNear) << reversed;
    EXPECT_EQ(q.flags, 0u);
  }
}

// Every attempt with the same score: both groups hold everyone in equal
// parts, and the discrimination is exactly zero, never a negative trace.
TEST(Statistics, AllTiedGivesNoDiscrimination) {
  std::vector<Report> reports;
  for (int i = 0; i < 7; ++i)
    reports.push_back({"Сети", "Ученик", "8в", {{1, i % 3 ? "Что такое IP?" : nullptr}}, 3, 3, 60});
  const auto tests = statisticsOf(reports);
  const QuestionStats& q = question(tests[0], 1);
  EXPECT_EQ(*q.discrimination, 0.0);
  EXPECT_EQ(q.flags & kNegativeDiscrimination, 0u);
}

// One attempt: difficulty 0 or 1 and its flags, no discrimination groups.
// Two tests share question numbers and keep them apart; reports without a
// title line (one with an answer on its line 2, one with no answer at all)
// form the untitled test, listed last.
TEST(Statistics, OneAttemptSharedNumbersAndUntitledReports) {
  std::vector<Report> reports = kAlgebra;
  reports.push_back({"Физика", "Аксенов Антон", "7а", {{1, "Что такое сила?"}, {2}}, 1, 2, 50});
  reports.push_back({nullptr, "Белов Борис", "7а", {{1}}, 1, 3, 20});
  reports.push_back({nullptr, "Васина Вера", "7б", {}, 0, 2, 5});
  const auto tests = statisticsOf(reports);
  ASSERT_EQ(tests.size(), 3u);
  EXPECT_EQ(toUtf8(tests[0].title), "Алгебра");
  EXPECT_EQ(toUtf8(tests[1].title), "Физика");
  EXPECT_EQ(toUtf8(tests[2].title), "Тест из настроек (без названия)");
  EXPECT_TRUE(tests[2].untitled);

  const TestStats& physics = testNamed(tests, "Физика");
  EXPECT_EQ(physics.attempts, 1);
  EXPECT_EQ(physics.groupSize, 0);
  EXPECT_EQ(toUtf8(question(physics, 1).text), "Что такое сила?");
  EXPECT_EQ(question(physics, 1).difficulty, 1.0);
  EXPECT_EQ(question(physics, 1).flags, unsigned(kTooHard));
  EXPECT_FALSE(question(physics, 1).discrimination);
  EXPECT_EQ(question(physics, 2).difficulty, 0.0);
  EXPECT_EQ(question(physics, 2).flags, unsigned(kTooEasy));
  // Algebra's question 1 is untouched by physics' question 1.
  EXPECT_EQ(toUtf8(question(tests[0], 1).text), "Сколько сторон у квадрата?");
  EXPECT_EQ(question(tests[0], 1).answered, 4);

  const TestStats& untitled = tests[2];
  EXPECT_EQ(untitled.attempts, 2);
  EXPECT_EQ(untitled.grades, (GradeCounts{{1, 1, 0, 0}, 0}));
  EXPECT_DOUBLE_EQ(*untitled.meanScore, 0.5);
  EXPECT_DOUBLE_EQ(*untitled.medianSeconds, 12.5);
  ASSERT_EQ(untitled.questions.size(), 1u);
  // The lower group (score 0) answered nothing: no discrimination.
  EXPECT_EQ(untitled.questions[0].answered, 1);
  EXPECT_FALSE(untitled.questions[0].discrimination);
  EXPECT_TRUE(untitled.questions[0].upperWrong);
}

// What one report says: the class from line 1, the answers with their
// numbers and texts (a text that looks like an answer line is a text), the
// time and the time-out.
TEST(Statistics, ReportFactsAreReadFromTheirLines) {
  const std::string bytes = toCp1251(
      "Тестируется ученик: Иванов Иван, 10 Б, 05.03.2024 ,9:05:07\r\n"
      "Вопрос: 12   Не правильно\r\n"
      "Вопрос: 3   Правильно\r\n"
      "Вопрос: 7   Правильно\r\n"
      "\r\n"
      "Тест завершен Количество правильных ответов 1\r\n"
      "Время прохождения теста 61 сек.\r\n"
      "Исчерпан лимит времени.\r\n");
  const AttemptFacts f = readAttempt(bytes);
  EXPECT_EQ(toUtf8(f.className), "10 Б");
  ASSERT_EQ(f.answers.size(), 2u);
  EXPECT_EQ(f.answers[0].number, 12);
  EXPECT_TRUE(f.answers[0].wrong);
  EXPECT_EQ(toUtf8(std::string(f.answers[0].text)), "Вопрос: 3   Правильно");
  EXPECT_EQ(f.answers[1].number, 7);
  EXPECT_FALSE(f.answers[1].wrong);
  EXPECT_EQ(f.seconds, 61);
  EXPECT_TRUE(f.timedOut);
}

}  // namespace
}  // namespace gradebook
