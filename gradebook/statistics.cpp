/*
 * Turns the texts of reports into figures for tests, their questions and their classes.
 * StatisticsBuilder::add files one attempt under its test: readAttempt parses the report, and the
 * counts, scores and answers are gathered in a TestAcc. finish then sorts the tests and lets
 * finishTest derive the means, medians, wrong shares and discrimination, which need all the
 * attempts at hand. gatherStatistics drives both steps over a folder of reports. An attempt
 * without a readable score still counts as an attempt but stays out of the means and the
 * discrimination.
 */
#include "gradebook/statistics.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <unordered_map>

#include "common/compare.h"
#include "common/cp1251.h"
#include "common/format.h"
#include "common/textfile.h"
#include "gradebook/analysis.h"
#include "gradebook/collect.h"

namespace gradebook {

using namespace velmaro::literals;

std::string untitledTestName() { return "Тест из настроек (без названия)"_w; }

namespace {

// Reports are matched against these phrases byte for byte, so a changed blank, letter case or
// punctuation mark stops a line from being recognised. The capital letter keeps `right` from
// matching inside `wrong`.
struct Phrases {
  std::string question = "Вопрос: "_w;
  std::string wrong = "Не правильно"_w;
  std::string right = "Правильно"_w;
  std::string student = "Тестируется ученик: "_w;
  std::string time = "Время прохождения теста "_w;
  std::string timedOut = "Исчерпан лимит времени."_w;
};

// Built at the first call and shared afterwards, so the strings are not made anew for each report.
const Phrases& phrases() {
  static const Phrases p;
  return p;
}

// A line shorter than the prefix yields a shorter piece and so compares unequal.
bool startsWith(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

// The digits at the start of `s`, as a number; absent when there are none.
std::optional<int> leadingNumber(std::string_view s) {
  int n = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // from_chars stops at the first character that is no digit, so "125 сек." gives 125. It skips no
  // leading blank, and a number too large for int sets ec; both count as absent, like a negative
  // number.
  if (ec != std::errc() || end == s.data() || n < 0) return std::nullopt;
  return n;
}

}  // namespace

// numberCell and StatisticsBuilder::add share this reading, so a score shown as a number in the
// spreadsheet is also one that the means take in.
std::optional<int> cellNumber(std::string_view cell) {
  // The journal's cells keep the blank in front; a blank behind is dropped too.
  while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
  return velmaro::parseInt(cell);
}

AttemptFacts readAttempt(std::string_view bytes) {
  const Phrases& ph = phrases();
  AttemptFacts facts;
  int number = 0;
  // Set while the line after a wrong answer, its question's text, is due.
  bool textDue = false;
  velmaro::forEachLine(bytes, [&](std::string_view line) {
    ++number;
    // Tested before the phrases, so a question text that itself begins like an answer line is not
    // taken for an answer. answers.back() exists, because textDue is set only right after a push.
    if (textDue) {
      facts.answers.back().text = line;
      textDue = false;
      return;
    }
    if (number == 1 && startsWith(line, ph.student)) {
      // "Тестируется ученик: name, class, date ,time"
      std::string_view rest = line.substr(ph.student.size());
      // From "name, 7Б, date ,time" the class is "7Б": it runs from behind the first ", " to the
      // next one, or to the end of the line when there is no other. Without a first ", " the class
      // name stays empty.
      const std::size_t nameEnd = rest.find(", ");
      if (nameEnd != std::string_view::npos) {
        rest = rest.substr(nameEnd + 2);
        facts.className = std::string(rest.substr(0, rest.find(", ")));
      }
      return;
    }
    if (startsWith(line, ph.question)) {
      const std::optional<int> q = leadingNumber(line.substr(ph.question.size()));
      // An answer line without a readable number is dropped with textDue still false, so the line
      // after it is parsed like any other.
      if (!q) return;
      if (line.find(ph.wrong) != std::string_view::npos) {
        facts.answers.push_back({*q, true, {}});
        textDue = true;
      } else if (line.find(ph.right) != std::string_view::npos) {
        facts.answers.push_back({*q, false, {}});
      }
      // A question line with neither verdict adds no answer, and the question does not count as
      // answered in this attempt.
      return;
    }
    if (startsWith(line, ph.time)) {
      facts.seconds = leadingNumber(line.substr(ph.time.size()));
      return;
    }
    if (startsWith(line, ph.timedOut)) facts.timedOut = true;
  });
  return facts;
}

std::string testOf(const ReportRecord& record) {
  const std::string_view test = record.test();
  if (test.empty() || startsWith(test, phrases().question)) return untitledTestName();
  return std::string(test);
}

namespace {

// `scored` counts the attempts behind scoreSum and is the divisor of the mean; it falls short of
// `attempts` when a score is unreadable.
struct ClassAcc {
  int attempts = 0, scored = 0;
  long long scoreSum = 0;
  GradeCounts grades;
};

struct QuestionAcc {
  int answered = 0, wrong = 0;
  // The texts its wrong answers gave, with how often (usually one).
  std::vector<std::pair<std::string, int>> texts;
};

// finishTest relies on the two ordered maps for the order of its lists. `questions` takes in all
// attempts, while `ranked` and `answers` hold the scored ones alone.
struct TestAcc {
  std::string title;
  bool untitled = false;
  int attempts = 0, scored = 0, timeOuts = 0;
  long long scoreSum = 0;
  GradeCounts grades;
  std::vector<int> seconds;
  // Attempts with a readable score, for the discrimination groups: the score
  // and where its answers lie in `answers` (number << 1 | wrong).
  struct Scored {
    int score;
    // The attempt's answers run from answers[first] up to, but not including, answers[first +
    // count]. Offsets stay valid while the vector grows, as pointers would not.
    std::uint32_t first, count;
  };
  std::vector<Scored> ranked;
  std::vector<std::uint32_t> answers;
  std::map<int, QuestionAcc> questions;
  std::map<std::string, ClassAcc, velmaro::Less1251> classes;
};

// Grade 2 goes to index 0 and grade 5 to index 3. An absent grade goes to `other`, so the counts
// together equal the attempts.
void countGrade(GradeCounts& g, std::optional<int> grade) {
  if (grade && *grade >= 2 && *grade <= 5) ++g.count[static_cast<std::size_t>(*grade - 2)];
  else ++g.other;
}

std::optional<double> mean(long long sum, int count) {
  if (count == 0) return std::nullopt;
  return static_cast<double>(sum) / count;
}

// Works on its own copy, because nth_element reorders it. For 40, 10, 30, 20 the upper middle
// value is 30, the largest before it is 20, and the median is 25.
std::optional<double> median(std::vector<int> values) {
  if (values.empty()) return std::nullopt;
  const std::size_t mid = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
  const double upper = values[mid];
  if (values.size() % 2) return upper;
  const int lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid));
  return (lower + upper) / 2;
}

// The weights of the attempts in one discrimination group, in the order of
// `scores` sorted ascending: the `size` lowest (or, with `fromTop`, highest)
// attempts, those tied at the edge sharing the places left.
std::vector<double> groupWeights(const std::vector<int>& sorted, int size, bool fromTop) {
  const int n = static_cast<int>(sorted.size());
  std::vector<double> w(sorted.size(), 0.0);
  // Needs a size from 1 to n. For the scores 1, 2, 2, 2, 5, 6, 7 and size 2 the lower edge is 2:
  // one attempt lies inside, three are tied for the one place left, and the weights 1, 1/3, 1/3,
  // 1/3, 0, 0, 0 add up to 2.
  const int edge = sorted[static_cast<std::size_t>(fromTop ? n - size : size - 1)];
  int inside = 0, tied = 0;
  for (int s : sorted) {
    if (fromTop ? s > edge : s < edge) ++inside;
    else if (s == edge) ++tied;
  }
  // `tied` is at least 1, since the edge is itself one of the scores.
  const double share = static_cast<double>(size - inside) / tied;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const int s = sorted[i];
    if (fromTop ? s > edge : s < edge) w[i] = 1;
    else if (s == edge) w[i] = share;
  }
  return w;
}

// Differences closer to zero than this are zero: the equal parts of tied
// attempts leave rounding dust in a difference that is zero.
constexpr double kDust = 1e-9;

// Uses up `t`: the title and the times are moved out and `ranked` is reordered, so it can run only
// once for a test.
TestStats finishTest(TestAcc& t) {
  TestStats out;
  out.title = std::move(t.title);
  out.untitled = t.untitled;
  out.attempts = t.attempts;
  out.meanScore = mean(t.scoreSum, t.scored);
  out.grades = t.grades;
  out.medianSeconds = median(std::move(t.seconds));
  out.timeOuts = t.timeOuts;

  // Per question: its place in the tables below.
  std::map<int, std::size_t> slot;
  // The map runs by ascending number, which orders out.questions; `slot` then leads from a
  // question's number to its index there.
  for (auto& [number, q] : t.questions) {
    slot.emplace(number, out.questions.size());
    QuestionStats s;
    s.number = number;
    s.answered = q.answered;
    s.wrong = q.wrong;
    s.difficulty = q.answered ? static_cast<double>(q.wrong) / q.answered : 0;
    // The text most wrong answers gave; of equal counts the first seen.
    const std::pair<std::string, int>* best = nullptr;
    for (const auto& text : q.texts)
      if (!best || text.second > best->second) best = &text;
    if (best) s.text = best->first;
    // Both limits are inclusive: 9 wrong of 10 is already too hard, and 1 wrong of 10 is still too
    // easy.
    if (s.difficulty >= kTooHardShare) s.flags |= kTooHard;
    if (s.difficulty <= kTooEasyShare) s.flags |= kTooEasy;
    out.questions.push_back(std::move(s));
  }

  const int n = static_cast<int>(t.ranked.size());
  // With fewer than two scored attempts groupSize stays 0 and the group shares and discrimination
  // stay absent; difficulty is set all the same.
  if (n >= 2) {
    // The offsets travel with their entries, so t.answers needs no reordering.
    std::stable_sort(t.ranked.begin(), t.ranked.end(),
                     [](const TestAcc::Scored& a, const TestAcc::Scored& b) { return a.score < b.score; });
    std::vector<int> sorted;
    sorted.reserve(t.ranked.size());
    for (const auto& r : t.ranked) sorted.push_back(r.score);
    // Adding 50 before the integer division rounds to the nearest whole: 10 attempts give 320 /
    // 100 = 3, and 7 give 239 / 100 = 2.
    const int size = std::max(1, (kDiscriminationGroupPercent * n + 50) / 100);
    out.groupSize = size;
    const std::vector<double> lower = groupWeights(sorted, size, false);
    const std::vector<double> upper = groupWeights(sorted, size, true);
    struct Sums {
      double answered = 0, wrong = 0;
    };
    std::vector<Sums> low(out.questions.size()), high(out.questions.size());
    for (std::size_t i = 0; i < t.ranked.size(); ++i) {
      // An attempt can have weight in both groups when many scores are tied, so it is skipped only
      // when both weights are zero.
      if (lower[i] == 0 && upper[i] == 0) continue;
      const auto& r = t.ranked[i];
      for (std::uint32_t a = r.first; a < r.first + r.count; ++a) {
        // Undoes the packing done in add: 15 is question 7 answered wrongly. The lookup finds its
        // slot, because add enters the same numbers in `questions`.
        const std::size_t q = slot.at(static_cast<int>(t.answers[a] >> 1));
        const bool wrong = t.answers[a] & 1;
        low[q].answered += lower[i];
        high[q].answered += upper[i];
        if (wrong) {
          low[q].wrong += lower[i];
          high[q].wrong += upper[i];
        }
      }
    }
    for (std::size_t q = 0; q < out.questions.size(); ++q) {
      QuestionStats& s = out.questions[q];
      // The divisor is the weight of those in the group who answered the question, not the group
      // size, so questions an attempt never reached do not count as right.
      if (low[q].answered > 0) s.lowerWrong = low[q].wrong / low[q].answered;
      if (high[q].answered > 0) s.upperWrong = high[q].wrong / high[q].answered;
      if (s.lowerWrong && s.upperWrong) {
        double d = *s.lowerWrong - *s.upperWrong;
        // Must come before the sign test, or a rounding remainder just below zero would set the
        // negative flag.
        if (d > -kDust && d < kDust) d = 0;
        s.discrimination = d;
        if (d < 0) s.flags |= kNegativeDiscrimination;
      }
    }
  }

  for (auto& [name, c] : t.classes)
    out.classes.push_back({name, c.attempts, mean(c.scoreSum, c.scored), c.grades});
  return out;
}

// The map's find accepts a string_view only because both this hash and equal_to<> are transparent;
// equal characters hash alike in either string type.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

// byTitle holds indices into `tests` rather than pointers, since the vector moves its elements as
// it grows.
struct StatisticsBuilder::Data {
  std::vector<TestAcc> tests;
  std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> byTitle;
};

StatisticsBuilder::StatisticsBuilder() : d_(std::make_unique<Data>()) {}
// Defined here, where Data is complete, as unique_ptr needs to delete it. A moved-from builder has
// no Data and must be assigned to before add is called on it.
StatisticsBuilder::~StatisticsBuilder() = default;
StatisticsBuilder::StatisticsBuilder(StatisticsBuilder&&) noexcept = default;
StatisticsBuilder& StatisticsBuilder::operator=(StatisticsBuilder&&) noexcept = default;

void StatisticsBuilder::add(const ReportRecord& record, std::string_view bytes) {
  std::string title = testOf(record);
  auto found = d_->byTitle.find(title);
  if (found == d_->byTitle.end()) {
    TestAcc fresh;
    // The untitled group is recognised by its name, so a test that really carries this title joins
    // it.
    fresh.untitled = title == untitledTestName();
    fresh.title = title;
    d_->tests.push_back(std::move(fresh));
    found = d_->byTitle.emplace(std::move(title), d_->tests.size() - 1).first;
  }
  TestAcc& t = d_->tests[found->second];

  // The answer texts are views into `bytes`; what is kept of them is copied into strings below, so
  // `bytes` need not outlive the call.
  AttemptFacts facts = readAttempt(bytes);
  // One outcome a question: a question answered twice counts by its later line.
  std::vector<AttemptFacts::Answer> answers;
  answers.reserve(facts.answers.size());
  for (auto it = facts.answers.rbegin(); it != facts.answers.rend(); ++it)
    if (std::none_of(answers.begin(), answers.end(), [&](const auto& a) { return a.number == it->number; }))
      answers.push_back(*it);

  const std::optional<int> score = cellNumber(record.score());
  const std::optional<int> grade = cellNumber(record.grade());
  ++t.attempts;
  countGrade(t.grades, grade);
  // The entry takes the current size of t.answers as its offset, so it has to be pushed before the
  // answers themselves.
  if (score) {
    ++t.scored;
    t.scoreSum += *score;
    t.ranked.push_back(
        {*score, static_cast<std::uint32_t>(t.answers.size()), static_cast<std::uint32_t>(answers.size())});
    // Question 7 answered wrongly is stored as 7 << 1 | 1 = 15. Numbers are never negative here,
    // so the shifted value fits in 32 bits.
    for (const auto& a : answers)
      t.answers.push_back(static_cast<std::uint32_t>(a.number) << 1 | (a.wrong ? 1u : 0u));
  }
  if (facts.seconds) t.seconds.push_back(*facts.seconds);
  if (facts.timedOut) ++t.timeOuts;
  for (const auto& a : answers) {
    QuestionAcc& q = t.questions[a.number];
    ++q.answered;
    if (!a.wrong) continue;
    ++q.wrong;
    auto text =
        std::find_if(q.texts.begin(), q.texts.end(), [&](const auto& x) { return x.first == a.text; });
    if (text == q.texts.end()) q.texts.emplace_back(std::string(a.text), 1);
    else ++text->second;
  }
  // Reports without a readable class gather under the empty name.
  ClassAcc& c = t.classes[facts.className];
  ++c.attempts;
  countGrade(c.grades, grade);
  if (score) {
    ++c.scored;
    c.scoreSum += *score;
  }
}

std::vector<TestStats> StatisticsBuilder::finish() && {
  std::vector<TestAcc>& tests = d_->tests;
  std::stable_sort(tests.begin(), tests.end(), [](const TestAcc& a, const TestAcc& b) {
    // When just one of the two is untitled, `a` goes first exactly if `b` is the untitled one.
    if (a.untitled != b.untitled) return b.untitled;
    return velmaro::less1251(a.title, b.title);
  });
  std::vector<TestStats> out;
  out.reserve(tests.size());
  for (TestAcc& t : tests) out.push_back(finishTest(t));
  // Sorting made the indices in byTitle stale and finishTest emptied the tests, so the builder
  // starts over with fresh Data.
  d_ = std::make_unique<Data>();
  return out;
}

velmaro::Result<std::vector<TestStats>> gatherStatistics(const ReportFolder& folder,
                                                         const std::vector<ReportRecord>& journal,
                                                         const std::function<void(std::size_t)>& progress) {
  StatisticsBuilder builder;
  velmaro::Status read = forEachReport(
      folder, journal,
      [&](const ReportRecord& record, std::string_view bytes) { builder.add(record, bytes); }, progress);
  // One failed read discards the figures gathered so far; the caller gets an empty list with the
  // reason.
  if (!read) return {{}, read};
  return {std::move(builder).finish(), {}};
}

}  // namespace gradebook
