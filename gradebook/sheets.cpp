/*
 * Turns journal records, error tallies and test statistics into spreadsheet columns and rows and
 * hands them to platform::exportWorkbook. The table builders work in memory; exportJournal joins
 * the journal table with the statistics pages, and exportTable writes a table built beforehand.
 * Texts that parse as a number or a date become typed values, and the others stay text. Rows carry
 * one cell fewer than their columns, since N/N gets no value here, so a row's first cell belongs
 * to the second column.
 */
#include "gradebook/sheets.h"

#include <cmath>

#include "common/cp1251.h"
#include "gradebook/attempttime.h"
#include "gradebook/statisticstext.h"
#include "platform/spreadsheet.h"

namespace gradebook {

using namespace velmaro::literals;

// A text that holds no whole number comes back uncut, blanks included, because cellNumber trims
// only its own view of it.
velmaro::SheetValue numberCell(std::string_view text) {
  const std::optional<int> n = cellNumber(text);
  if (!n) return std::string(text);
  return static_cast<double>(*n);
}

namespace {

// A text that readAttemptTime rejects stays in the cell unchanged. A time without seconds is
// stored with 0 seconds.
velmaro::SheetValue dateCell(std::string_view text) {
  const auto t = readAttemptTime(text);
  if (!t) return std::string(text);
  return velmaro::SheetDateTime{t->year, t->month, t->day, t->hour, t->minute, t->second.value_or(0)};
}

}  // namespace

SheetTable journalTable(const std::vector<ReportRecord>& journal) {
  SheetTable t;
  t.columns = {{5, "N/N"},   {22, "Фамилия Имя"_w}, {50, "Название  теста"_w},
               {5, "Бал"_w}, {5, "Оцен"_w},         {20, "Дата / Время"_w}};
  t.rows.reserve(journal.size());
  // The cells follow the headings from the second one on. Nothing here checks that they match, so
  // a cell added or moved needs the same change in the columns.
  for (const ReportRecord& r : journal)
    t.rows.push_back({std::string(r.student()), std::string(r.test()), numberCell(r.score()),
                      numberCell(r.grade()), dateCell(r.dateTime())});
  return t;
}

SheetTable errorsTable(const std::vector<ErrorTally>& tallies) {
  SheetTable t;
  t.columns = {{5, "N/N"}, {90, "Название вопроса"_w}, {10, "Кол Ошибок"_w}};
  t.rows.reserve(tallies.size());
  for (const ErrorTally& e : tallies) t.rows.push_back({e.text, std::to_string(e.count)});
  return t;
}

namespace {

// Shares and indices kept to four places: what a teacher reads of them.
double rounded(double v) { return std::nearbyint(v * 10000) / 10000; }

// An absent figure becomes an empty text, so that a mean over no scores is not shown as 0. A
// present one is rounded: 2/3 becomes 0.6667.
velmaro::SheetValue valueOr(const std::optional<double>& v) {
  if (!v) return std::string();
  return rounded(*v);
}

}  // namespace

std::vector<velmaro::SheetPage> statisticsPages(const std::vector<TestStats>& tests) {
  // The formats change only how a column is shown: a stored share of 0.25 reads as 25% under the
  // percent format.
  const std::string percent = "0%", decimal = "0.00";
  velmaro::SheetPage summary{"Тесты"_w,
                             {{5, "N/N"},
                              {40, "Тест"_w},
                              {9, "Попыток"_w},
                              {13, "Средний балл"_w, decimal},
                              {14, "Медиана времени, сек."_w},
                              {13, "Время истекло"_w},
                              {6, "5"},
                              {6, "4"},
                              {6, "3"},
                              {6, "2"}},
                             {}};
  velmaro::SheetPage questions{"Вопросы"_w,
                               {{5, "N/N"},
                                {30, "Тест"_w},
                                {6, "№"_w},
                                {9, "Ответов"_w},
                                {9, "Неверно"_w, percent},
                                {16, "Слабые: неверно"_w, percent},
                                {16, "Сильные: неверно"_w, percent},
                                {11, "Различение"_w, decimal},
                                {30, "Отметка"_w},
                                {60, "Текст вопроса"_w}},
                               {}};
  velmaro::SheetPage classes{"Классы"_w,
                             {{5, "N/N"},
                              {30, "Тест"_w},
                              {12, "Класс"_w},
                              {9, "Попыток"_w},
                              {13, "Средний балл"_w, decimal},
                              {6, "5"},
                              {6, "4"},
                              {6, "3"},
                              {6, "2"}},
                             {}};
  auto count = [](int n) { return velmaro::SheetValue(static_cast<double>(n)); };
  for (const TestStats& t : tests) {
    // Grades outside 2 to 5 are counted in grades.other, which has no column, so the four grade
    // cells can add up to less than the attempts.
    summary.rows.push_back({t.title, count(t.attempts), valueOr(t.meanScore), valueOr(t.medianSeconds),
                            count(t.timeOuts), count(t.grades.of(5)), count(t.grades.of(4)),
                            count(t.grades.of(3)), count(t.grades.of(2))});
    // Difficulty is set for every question and is rounded directly; the group shares and the
    // discrimination can be absent and go through valueOr.
    for (const QuestionStats& q : t.questions)
      questions.rows.push_back({t.title, count(q.number), count(q.answered), rounded(q.difficulty),
                                valueOr(q.lowerWrong), valueOr(q.upperWrong), valueOr(q.discrimination),
                                flagsText(q.flags), q.text});
    for (const ClassStats& c : t.classes)
      classes.rows.push_back({t.title, c.name, count(c.attempts), valueOr(c.meanScore), count(c.grades.of(5)),
                              count(c.grades.of(4)), count(c.grades.of(3)), count(c.grades.of(2))});
  }
  // exportJournal appends the pages as they come, so this is also the order of the sheets behind
  // the journal.
  return {std::move(summary), std::move(questions), std::move(classes)};
}

// Failing statistics do not stop the export: the journal is still written, and the reason waits in
// `missing` until the end. With a null `reports` no statistics are gathered and none are reported
// as missing.
velmaro::Status exportJournal(const std::vector<ReportRecord>& journal, const ReportFolder* reports) {
  SheetTable table = journalTable(journal);
  std::vector<velmaro::SheetPage> pages(1);
  // The table gives up its columns and rows here and must not be read afterwards.
  pages[0] = {velmaro::firstSheetName(), std::move(table.columns), std::move(table.rows)};
  std::string missing;
  if (reports) {
    velmaro::Result<std::vector<TestStats>> stats = gatherStatistics(*reports, journal);
    if (stats) {
      for (velmaro::SheetPage& page : statisticsPages(stats.value)) pages.push_back(std::move(page));
    } else {
      missing = "Листы статистики не записаны: "_w + stats.status.error();
    }
  }
  velmaro::Status written = platform::exportWorkbook("Журнал оценок", pages);
  // Missing statistics make the result a failure even when the workbook was written. If writing
  // failed too, both reasons are returned, the writing error first.
  if (missing.empty()) return written;
  return velmaro::Status::failure(written ? missing : written.error() + "\n" + missing);
}

// The single sheet is built from copies of the columns and rows, so the caller keeps its table.
velmaro::Status exportTable(const SheetTable& table, const std::string& titleUtf8) {
  return platform::exportWorkbook(titleUtf8, {{velmaro::firstSheetName(), table.columns, table.rows}});
}

}  // namespace gradebook
