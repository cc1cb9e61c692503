#pragma once
// Item statistics of the journal's tests: for every test, how its attempts
// went (grades, mean score, time), how hard each question was and whether
// it tells the students who know the subject from those who do not; and the
// same figures for every class that took the test.
//
// The journal's rows are grouped by their test. A report of an attempt on
// the configured test has no title line and its row shows its first answer
// line as the test: all such rows form one test, untitledTestName().
//
// Per question, by its number in the test file:
// - answered: the attempts whose report has a line for it (an attempt that
//   ran out of time has lines only for the questions it reached);
// - difficulty: the share of those answers that were wrong;
// - discrimination: the wrong share among the lowest-scoring 27 % of the
//   attempts minus the wrong share among the highest-scoring 27 %, each
//   share over the attempts of the group that answered the question. A
//   group holds round(27 % of the attempts) of them, at least one; attempts
//   with the same score across a group's edge belong to it in equal parts,
//   so that the group holds exactly its size and the result does not depend
//   on the journal's order. A test with one attempt has no discrimination.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "gradebook/report.h"

namespace gradebook {

// The name of the test that reports without a title line form together.
std::string untitledTestName();

// The share of the attempts a discrimination group holds, in percent.
inline constexpr int kDiscriminationGroupPercent = 27;
// Below this many attempts the discrimination is only a rough hint.
inline constexpr int kReliableAttempts = 20;
// A question is flagged as too hard when at least this share of its answers
// is wrong, as too easy when at most this share is.
inline constexpr double kTooHardShare = 0.9;
inline constexpr double kTooEasyShare = 0.1;

// How the grades 2 to 5 spread; other grade texts are counted apart.
struct GradeCounts {
  std::array<int, 4> count{};  // grades 2, 3, 4, 5
  int other = 0;
  int of(int grade) const { return count[static_cast<std::size_t>(grade - 2)]; }
  bool operator==(const GradeCounts&) const = default;
};

enum QuestionFlag : unsigned {
  kTooHard = 1,                 // almost everyone answers it wrongly
  kTooEasy = 2,                 // almost no one answers it wrongly
  kNegativeDiscrimination = 4,  // strong students miss it more often than weak ones
};

struct QuestionStats {
  int number = 0;    // in the test file
  std::string text;  // as the reports hold it (from its wrong answers); empty when none
  int answered = 0;
  int wrong = 0;
  double difficulty = 0;  // wrong / answered
  // The wrong shares of the lowest- and highest-scoring groups and their
  // difference; absent when the test has one attempt or a group has no
  // answer to the question.
  std::optional<double> lowerWrong, upperWrong, discrimination;
  unsigned flags = 0;  // QuestionFlag bits
};

// Attempts, mean score and grades of one class (group) in one test.
struct ClassStats {
  std::string name;  // as line 1 of the reports gives it
  int attempts = 0;
  std::optional<double> meanScore;  // over the attempts with a readable score
  GradeCounts grades;
};

struct TestStats {
  std::string title;
  bool untitled = false;  // the rows without a title line
  int attempts = 0;
  std::optional<double> meanScore;
  GradeCounts grades;
  std::optional<double> medianSeconds;  // over the reports that give the time taken
  int timeOuts = 0;
  // The size of each discrimination group (attempts with a readable score,
  // 27 % of them, at least one); 0 when there is no discrimination.
  int groupSize = 0;
  std::vector<QuestionStats> questions;  // by number
  std::vector<ClassStats> classes;       // in byte order of their names
};

// What one report says beyond its journal row.
struct AttemptFacts {
  std::string className;       // from line 1: "Тестируется ученик: name, class, ..."
  std::optional<int> seconds;  // "Время прохождения теста N сек."
  bool timedOut = false;       // "Исчерпан лимит времени."
  // Answers in the order answered.
  struct Answer {
    int number = 0;
    bool wrong = false;
    std::string_view text;  // a piece of the report's bytes; empty for a right answer
  };
  std::vector<Answer> answers;
};

// Reads what a report says about its attempt. The answers' texts point into
// `bytes`.
AttemptFacts readAttempt(std::string_view bytes);

// The test a journal row belongs to: its test, or untitledTestName() for a
// row whose test is the line of an answer or empty (no title line).
std::string testOf(const ReportRecord& record);

class ReportFolder;

// Adds the reports one at a time; the figures come out at the end.
class StatisticsBuilder {
 public:
  StatisticsBuilder();
  ~StatisticsBuilder();
  StatisticsBuilder(StatisticsBuilder&&) noexcept;
  StatisticsBuilder& operator=(StatisticsBuilder&&) noexcept;

  // One journal row and its report's bytes.
  void add(const ReportRecord& record, std::string_view bytes);
  // The tests in byte order of their titles, the untitled test last.
  std::vector<TestStats> finish() &&;

 private:
  struct Data;
  std::unique_ptr<Data> d_;
};

// The statistics of the journal's rows, each report read again from
// `folder`. Fails with the reason when a report cannot be read; a report
// too large to read is passed over, as its journal row says. `progress`
// (if set) hears of each report read.
velmaro::Result<std::vector<TestStats>> gatherStatistics(
    const ReportFolder& folder, const std::vector<ReportRecord>& journal,
    const std::function<void(std::size_t done)>& progress = {});

// Writes the statistics as a PDF, one page a test (statisticspdf.h, where
// the Qt side is there to draw it).
using StatisticsPrinter =
    std::function<velmaro::Status(const std::vector<TestStats>& tests, const std::filesystem::path& pdf)>;

// A whole number the journal's cell holds, blanks around it dropped.
std::optional<int> cellNumber(std::string_view cell);

}  // namespace gradebook
