#include "trainer/testfile.h"

#include <vector>

#include "common/clock.h"
#include "common/cp1251.h"
#include "common/format.h"
#include "common/scramble.h"
#include "common/textfile.h"

namespace trainer {

using namespace velmaro::literals;

namespace {
constexpr int kFree = 999;
constexpr int kHeaderLines = 5;
constexpr int kLinesPerQuestion = 6;

bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

LoadOutcome failed(std::string message) { return {LoadResult::Failed, std::move(message)}; }
}  // namespace

void dekoder(std::string& line, int tippflag) {
  if (tippflag == 2) line = velmaro::dekoderstr(line);
}

std::string missingTestMessage() {
  return "Ошибка! Файл базы теста не найден правильная работа программы не возможна. Измените настройки "_w;
}

std::string badHeaderMessage() {
  return "Ошибка! Файл базы теста поврежден: в строках 2, 3 и 4 должны стоять числа. Тест не загружен. "_w;
}

std::string tooManyQuestionsMessage() {
  return "Ошибка! В файле базы теста больше 100 вопросов. Тест не загружен. "_w;
}

LoadOutcome startfile(TestBase& test, const std::string& a) {
  test.kozlik.clear();
  if (a.size() < 3) return {};
  test.tippflag = endsWith(a, ".txt") ? 1 : 2;

  auto read = velmaro::readLines(velmaro::pathFrom1251(a));
  if (!read.ok() || read.value.empty()) return failed(missingTestMessage());
  const std::vector<std::string>& lines = read.value;
  auto line = [&](std::size_t i) -> std::string { return i < lines.size() ? lines[i] : std::string(); };

  auto os3 = velmaro::parseInt(lines[0]);
  if (!os3) return failed(missingTestMessage());
  auto os4 = velmaro::parseInt(line(1));
  auto os5 = velmaro::parseInt(line(2));
  auto vrzd = velmaro::parseReal(line(3));
  if (!os4 || !os5 || !vrzd) return failed(badHeaderMessage());

  // A block cut short by the end of the file still counts as a question.
  int questions = 0;
  if (lines.size() > static_cast<std::size_t>(kHeaderLines))
    questions = static_cast<int>((lines.size() - kHeaderLines + kLinesPerQuestion - 1) / kLinesPerQuestion);
  if (questions > kMaxQuestions) return failed(tooManyQuestionsMessage());

  // Every check passed: the test in memory is replaced.
  test.os3 = *os3;
  test.os4 = *os4;
  test.os5 = *os5;
  test.vrzd = *vrzd;
  test.nametst = line(4);
  dekoder(test.nametst, test.tippflag);
  test.kolvopr = questions;
  std::array<std::string, kMaxQuestions + 1>* fields[] = {&test.vprnext, &test.otv1, &test.otv2,
                                                          &test.otv3,    &test.otv4, &test.otvprav};
  for (int k = 1; k <= questions; ++k) {
    for (int f = 0; f < kLinesPerQuestion; ++f) {
      std::string text = line(kHeaderLines + (k - 1) * kLinesPerQuestion + f);
      dekoder(text, test.tippflag);
      (*fields[f])[k] = std::move(text);
    }
  }
  drawOrder(test);
  return {LoadResult::Loaded, {}};
}

void drawOrder(TestBase& test) {
  const int count = test.kolvopr;
  for (int p = 1; p <= count; ++p) test.zdn[p] = kFree;
  auto& random = velmaro::Random::instance();
  random.seedFromClock();
  for (int k = 1; k <= count; ++k) {
    for (;;) {
      const double u = random.uniform();
      const int p = static_cast<int>(velmaro::roundEven(u * (count - 1))) + 1;
      if (test.zdn[p] != kFree) continue;
      test.zdn[p] = k;
      break;
    }
  }
  test.kozlik.clear();
  for (int p = 1; p <= count; ++p) test.kozlik += " " + std::to_string(test.zdn[p]);
}

std::optional<std::string> koderTarget(const std::string& source) {
  if (source.size() < 5) return std::nullopt;
  return source.substr(0, source.size() - 4) + ".dat";
}

bool koderAllowed(const std::string& source) { return source.find(".dat") == std::string::npos; }

velmaro::Status koder(const std::string& source, const std::string& target) {
  auto read = velmaro::readLines(velmaro::pathFrom1251(source));
  if (!read.ok()) return read.status;
  std::vector<std::string> out = std::move(read.value);
  for (std::size_t i = 4; i < out.size(); ++i) out[i] = velmaro::koderstr(out[i]);
  return velmaro::writeLines(velmaro::pathFrom1251(target), out);
}

}  // namespace trainer
