/*
 * Checks the way from report bytes to a ranked list of questions answered wrongly: texts are
 * picked out of each report, equal texts are counted, and both steps are run over a listed folder.
 * Input is written here in UTF-8 and handed over in Windows-1251; results are turned back only for
 * comparing, so the expected order is that of Windows-1251 bytes. The folder runs need a
 * ReportFolder together with the records to read through it.
 */
#include "gradebook/analysis.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "gradebook/collect.h"
#include "support.h"

namespace gradebook {
namespace {
using velmaro::toCp1251;
using velmaro::toUtf8;

// Every line gets `end`, the last one too, so a report without a last line end has to be built
// with toCp1251 directly.
std::string report(std::initializer_list<const char*> lines, const char* end = "\r\n") {
  std::string bytes;
  for (const char* l : lines) bytes += toCp1251(l) + end;
  return bytes;
}

std::vector<std::string> wrongAnswers(const std::string& bytes) {
  std::vector<std::string> out;
  collectWrongAnswers(bytes, [&](std::string_view t) { out.push_back(toUtf8(t)); });
  return out;
}

TEST(Analysis, WrongAnswerLines) {
  using V = std::vector<std::string>;
  struct Case {
    std::string bytes;
    V expected;
  };
  const Case cases[] = {
      {report({"Вопрос: 1   Правильно", "Вопрос: 2   Не правильно", "Что такое браузер?",
               "Вопрос: 3   Правильно"}),
       V{"Что такое браузер?"}},
      // LF line ends and a missing last line end
      {report({"Вопрос: 2   Не правильно", "Q2"}, "\n"), V{"Q2"}},
      {toCp1251("Вопрос: 2   Не правильно\r\nQ2"), V{"Q2"}},
      // the line taken is not examined again
      {report(
           {"Вопрос: 1   Не правильно", "Вопрос: 2   Не правильно", "Q2", "Вопрос: 3   Не правильно", "Q3"}),
       V{"Вопрос: 2   Не правильно", "Q3"}},
      // the header line as the last line adds an empty text
      {report({"Тестируется ученик: Орлов", "Вопрос: 1   Не правильно"}), V{""}},
      // both phrases are needed, case-sensitive
      {report({"Не правильно", "x", "Вопрос: 4", "y", "вопрос: 5   не правильно", "z"}), V{}},
      // blanks are kept
      {report({"Вопрос: 6   Не правильно", " Q6 ", "Вопрос: 7   Не правильно", ""}), V{" Q6 ", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrongAnswers(c.bytes), c.expected) << toUtf8(c.bytes);
}

std::vector<ErrorTally> tallies(std::initializer_list<const char*> texts) {
  std::vector<std::string> list;
  for (const char* t : texts) list.push_back(toCp1251(t));
  // Counting and sorting come before the conversion, which would otherwise change the order of
  // equal counts.
  auto out = tallyErrors(list);
  for (auto& t : out) t.text = toUtf8(t.text);
  return out;
}

TEST(Analysis, TalliesByCountThenByBytes) {
  using T = std::vector<ErrorTally>;
  EXPECT_EQ(tallies({}), T{});
  // Among the single texts the empty one is first, then Ё (A8), ё (B8) and Б (C1) by their
  // Windows-1251 bytes. In UTF-8 Б would come before ё.
  EXPECT_EQ(tallies({"б", "а", "б", "Б", "а", "б", "", "ё", "Ё"}),
            (T{{"б", 3}, {"а", 2}, {"", 1}, {"Ё", 1}, {"ё", 1}, {"Б", 1}}));
  // one blank more is another text
  EXPECT_EQ(tallies({"Что такое браузер?", "Что такое браузер? ", "Что такое браузер?"}),
            (T{{"Что такое браузер?", 2}, {"Что такое браузер? ", 1}}));
}

TEST(Analysis, NoFixedLimitsOnAnswersOrTexts) {
  std::vector<std::string> list;
  for (int i = 0; i < 7000; ++i) list.push_back("Q" + std::to_string(i % 1500));
  auto out = tallyErrors(list);
  ASSERT_EQ(out.size(), 1500u);
  // 7000 = 4 * 1500 + 1000: texts Q0..Q999 five times, the rest four times
  EXPECT_EQ(out.front(), (ErrorTally{"Q0", 5}));
  EXPECT_EQ(out[1], (ErrorTally{"Q1", 5}));
  // Equal counts are ordered as text, not as numbers, so Q10 comes before Q2.
  EXPECT_EQ(out[2], (ErrorTally{"Q10", 5}));
  EXPECT_EQ(out[999].count, 5);
  EXPECT_EQ(out[1000], (ErrorTally{"Q1000", 4}));
  EXPECT_EQ(out.back(), (ErrorTally{"Q1499", 4}));
}

TEST(Analysis, RunOverTheClassFolder) {
  ReportFolder folder(testing::classFolder());
  auto journal = folder.list();
  ASSERT_EQ(journal.size(), 7u);
  auto analysed = analyseErrors(folder, journal);
  ASSERT_TRUE(analysed.ok()) << velmaro::toUtf8(analysed.status.error());
  auto result = analysed.value;
  for (auto& t : result) t.text = toUtf8(t.text);
  EXPECT_EQ(result, (std::vector<ErrorTally>{{"Что такое браузер?", 3},
                                             {"Сколько бит в байте?", 2},
                                             {"Что такое IP-адрес?", 2},
                                             {"", 1},
                                             {"Что такое браузер? ", 1}}));
}

TEST(Analysis, UnreadableReportStopsTheRun) {
  testing::ScratchDir dir;
  testing::spit(dir / "a.txt", report({"Вопрос: 1   Не правильно", "Q1"}));
  // Builds a record from a path alone, without a listing, so that a file that does not exist can
  // be put in the journal.
  auto at = [&](const char* name) {
    ReportRecord r((dir / name).native());
    return r;
  };
  std::vector<ReportRecord> journal{at("a.txt"), at("gone.txt"), at("a.txt")};
  ReportFolder folder(dir.path());
  std::size_t read = 0;
  EXPECT_FALSE(analyseErrors(folder, journal, [&](std::size_t done) { read = done; }).ok());
  // Progress stops at 1: the first report was read, the second is missing, and the third is not
  // reached although it is readable.
  EXPECT_EQ(read, 1u);
  const auto none = analyseErrors(folder, {});
  EXPECT_TRUE(none.ok());
  EXPECT_TRUE(none.value.empty());
}

}  // namespace
}  // namespace gradebook
