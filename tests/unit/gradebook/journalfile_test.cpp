/*
 * Checks the journal's file in both directions: records and error counts are written as text, read
 * back, refused when damaged, and saved and opened on disk. The fixture journal.jrn and
 * fixtureJournal() hold the same journal, one as bytes and one as values, and most checks rest on
 * their agreement. A change to the format therefore has to be made in both, and in the line
 * numbers of the refused cases.
 */
#include "gradebook/journalfile.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "support.h"

namespace gradebook {
namespace {

namespace fs = std::filesystem;
using velmaro::toCp1251;
using velmaro::toUtf8;

// The journal the fixture file holds.
SavedJournal fixtureJournal() {
  SavedJournal saved;
  // The path is in UTF-8 while the other fields are in Windows-1251. The leading blanks belong to
  // the values and must survive.
  const ReportRecord a("/школа/отчеты/5 Оценка Иванов Иван 7аДата 05_03_2024 9_05_07.txt",
                       toCp1251(" Иванов Иван 7а"), toCp1251("Сети"), " 10", " 5", " 05_03_2024 9_05_07");
  // A name with a character Windows-1251 lacks, and a per cent sign.
  const ReportRecord b("/школа/отчеты/日 100%.txt", "", toCp1251("Вопрос: 1   Не правильно"), "", "", "");
  saved.journal = {a, b};
  // Listed as the analysis orders them, by falling count and then by bytes. Reading sorts them so,
  // and another order here would fail the comparisons after a round trip.
  saved.errors = {{toCp1251("Что такое браузер?"), 3}, {"", 1}, {toCp1251("50% и\r\nперенос"), 1}};
  return saved;
}

TEST(JournalFiles, WritesTheDocumentedFormat) {
  EXPECT_EQ(formatJournalFile(fixtureJournal().journal, fixtureJournal().errors),
            testing::slurp(velmaro::testing::fixture("journal.jrn")));
}

TEST(JournalFiles, EveryValueComesBackExactly) {
  SavedJournal saved = fixtureJournal();
  // The characters %41 must come back as they are and not as the letter A, so the per cent sign
  // itself needs escaping, as do the line ends.
  const ReportRecord odd(std::string("/tmp/\xFF\xFE bad utf-8 %41\r\n.txt"),  // not UTF-8 at all
                         std::string("  lead and trail  "), std::string("%%0D%") + "\r" + "\n" + "\x98\xFF",
                         "\t", "", "");
  saved.journal.push_back(odd);
  saved.journal.push_back({});
  // Four records and three questions make 3 + 24 + 1 + 6 + 1 = 35 lines; a line end written raw
  // inside a value would add to that.
  const std::string bytes = formatJournalFile(saved.journal, saved.errors);
  auto back = parseJournalFile(bytes, "j.jrn");
  ASSERT_TRUE(back) << toUtf8(back.status.error());
  EXPECT_EQ(back.value.journal, saved.journal);
  EXPECT_EQ(back.value.errors, saved.errors);
  // Every value stays on its line.
  EXPECT_EQ(velmaro::splitLines(bytes).size(),
            3 + 6 * saved.journal.size() + 1 + 2 * saved.errors.size() + 1);
}

TEST(JournalFiles, QuestionsAreTakenInTheAnalysisOrder) {
  // The questions are written in the order b, a, c; reading puts c first for its count of 5, then
  // a before b.
  SavedJournal saved;
  saved.errors = {{"b", 1}, {"a", 1}, {"c", 5}};
  auto back = parseJournalFile(formatJournalFile(saved.journal, saved.errors), "j.jrn");
  ASSERT_TRUE(back);
  EXPECT_EQ(back.value.errors, (std::vector<ErrorTally>{{"c", 5}, {"a", 1}, {"b", 1}}));
}

// Each case: the fixture's lines with one change, and the line named.
TEST(JournalFiles, AnythingElseIsRefusedNamingTheLine) {
  // The fixture has 23 lines: three at the head, six for each of two records, the number of
  // questions, two for each of three questions, and the end line.
  const std::vector<std::string> good =
      velmaro::splitLines(testing::slurp(velmaro::testing::fixture("journal.jrn")));
  auto with = [&](std::size_t index, const std::string& utf8) {
    auto lines = good;
    lines[index] = toCp1251(utf8);
    return lines;
  };
  auto without = [&](std::size_t index) {
    auto lines = good;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
    return lines;
  };
  auto plus = [&](const std::string& utf8) {
    auto lines = good;
    lines.push_back(toCp1251(utf8));
    return lines;
  };
  const struct {
    const char* what;
    std::vector<std::string> lines;
    int line;
  } cases[] = {
      {"empty file", {}, 1},
      {"a report", {toCp1251("Иванов Иван"), toCp1251("Сети")}, 1},
      {"another version", with(1, "Версия: 2"), 2},
      {"more rows than lines", with(2, "Записей: 4"), 3},
      {"a row count with a leading zero", with(2, "Записей: 02"), 3},
      {"a negative row count", with(2, "Записей: -1"), 3},
      {"a huge row count", with(2, "Записей: 99999999999999999999"), 3},
      {"a key out of place", with(5, "Бал: Сети"), 6},
      {"a bad escape", with(4, "Фамилия Имя: 100%"), 5},
      {"a bad escape in the path", with(3, "Отчет: /a/%Z1.txt"), 4},
      {"a count of errors of zero", with(17, "Ошибок: 0"), 18},
      {"a count of errors with a sign", with(17, "Ошибок: +3"), 18},
      {"a count of errors beyond a whole number", with(17, "Ошибок: 2147483648"), 18},
      {"one question twice", with(18, "Вопрос: Что такое браузер?"), 19},
      {"no end line", without(22), 23},
      {"a line after the end", plus(""), 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The path serves only the message; the bytes are passed in and no such file has to exist.
    auto r = parseJournalFile(velmaro::joinLines(c.lines), "/школа/журнал.jrn");
    EXPECT_FALSE(r);
    // A refused file must leave no records behind, even when the fault comes after rows that read
    // well.
    EXPECT_TRUE(r.value.journal.empty());
    EXPECT_EQ(toUtf8(r.status.error()),
              "Файл /школа/журнал.jrn не является журналом оценок или поврежден (строка " +
                  std::to_string(c.line) + ").");
  }
}

TEST(JournalFiles, SavedAndOpenedAgain) {
  testing::ScratchDir dir;
  const fs::path file = dir / "осень.jrn";
  testing::spit(file, "an older file");
  ASSERT_TRUE(saveJournalFile(file, fixtureJournal().journal, fixtureJournal().errors));
  // The older file was replaced, and no temporary file is left beside it.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"осень.jrn"});
  EXPECT_EQ(testing::slurp(file), testing::slurp(velmaro::testing::fixture("journal.jrn")));
  auto back = openJournalFile(file);
  ASSERT_TRUE(back) << toUtf8(back.status.error());
  EXPECT_EQ(back.value.journal, fixtureJournal().journal);

  // The same file saved again by an editor as UTF-8 opens the same.
  testing::spit(file, "\xEF\xBB\xBF" + toUtf8(testing::slurp(velmaro::testing::fixture("journal.jrn"))));
  back = openJournalFile(file);
  ASSERT_TRUE(back) << toUtf8(back.status.error());
  EXPECT_EQ(back.value.journal, fixtureJournal().journal);
  EXPECT_EQ(back.value.errors, fixtureJournal().errors);

  // A missing file and a folder in the file's place both come back as a failure, not as an empty
  // journal.
  EXPECT_FALSE(openJournalFile(dir / "нет.jrn"));
  EXPECT_FALSE(openJournalFile(dir.path()));
}

// The ending is recognised in either case and kept as typed. Another ending is added to, not
// replaced, and a bare "jrn" without a dot counts as a name.
TEST(JournalFiles, ChosenNameGetsItsEnding) {
  const std::pair<const char*, const char*> cases[] = {
      {"/a/осень", "/a/осень.jrn"},     {"/a/осень.jrn", "/a/осень.jrn"},
      {"/a/осень.JRN", "/a/осень.JRN"}, {"/a/осень.txt", "/a/осень.txt.jrn"},
      {"/a/jrn", "/a/jrn.jrn"},
  };
  for (auto [chosen, written] : cases) EXPECT_EQ(withJournalExtension(chosen), fs::path(written)) << chosen;
}

}  // namespace
}  // namespace gradebook
