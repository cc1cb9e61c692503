// A report is outside input: a line of it may run to megabytes. A journal
// cell keeps a bounded start of such a value and says it was cut, whether
// the row was collected or reopened from a journal file, and the memory the
// journal takes does not grow with the length of the lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "common/sheet.h"
#include "common/textfile.h"
#include "gradebook/collect.h"
#include "gradebook/journalfile.h"
#include "gradebook/program.h"
#include "gradebook/report.h"
#include "support.h"
#include "ui/headless/headless_backend.h"

namespace gradebook {
namespace {

namespace fs = std::filesystem;
using velmaro::toCp1251;

// What a cell shows of a value longer than it holds.
std::string cutCell(const std::string& value) {
  return value.substr(0, kJournalCellMax - velmaro::kSheetCutMark.size()) + velmaro::kSheetCutMark;
}

// The resident memory of this process now, and the highest it reached
// since the last resetPeak(), in KiB.
long statusKiB(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  return -1;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// How much higher than at its start the peak of `work` took the memory.
template <class F>
long peakGrowthKiB(F&& work) {
  resetPeak();
  const long before = statusKiB("VmRSS:");
  work();
  return statusKiB("VmHWM:") - before;
}

struct LongCase {
  const char* what;
  // The report's lines around the long value `v`.
  std::vector<std::string> (*lines)(const std::string& v);
  std::string_view (ReportRecord::*cell)() const;
};

std::string w(const char* utf8) { return toCp1251(utf8); }

const LongCase kLongCases[] = {
    {"test title on line 2",
     [](const std::string& v) {
       return std::vector<std::string>{"head", v};
     },
     &ReportRecord::test},
    {"chosen test",
     [](const std::string& v) {
       return std::vector<std::string>{"h", w("Выбран самостоятельно тест:") + v};
     },
     &ReportRecord::test},
    {"student in the path line",
     [](const std::string& v) {
       return std::vector<std::string>{
           "h", "t", "c:\\velmaro\\5" + w(" Оценка") + v + w("Дата 01_02_2024 9_00_00.txt")};
     },
     &ReportRecord::student},
    {"score",
     [](const std::string& v) {
       return std::vector<std::string>{"h", "t", w("Тест завершен Количество правильных ответов") + v};
     },
     &ReportRecord::score},
    {"grade",
     [](const std::string& v) {
       return std::vector<std::string>{"h", "t", w("Тест пройден Ваша оценка") + v};
     },
     &ReportRecord::grade},
};

// Every cell, wherever its value comes from in the report: a value up to
// the bound is shown whole, a longer one cut with the mark, the bound in
// all; the row's path stays whole.
TEST(LongCells, CollectedCellIsCutWithTheMark) {
  const std::string fits(kJournalCellMax, 'a');
  const std::string longer = "B" + std::string(3 << 20, 'b');
  for (const LongCase& c : kLongCases) {
    for (const std::string* v : {&fits, &longer}) {
      ReportRecord r("/r/x.txt");
      parseReport(velmaro::joinLines(c.lines(*v)), r);
      const std::string_view cell = (r.*c.cell)();
      EXPECT_EQ(cell.size(), kJournalCellMax) << c.what;
      // (Compared whole, not printed: a failure would print megabytes.)
      EXPECT_TRUE(cell == (v == &fits ? fits : cutCell(longer))) << c.what;
      EXPECT_EQ(r.path(), "/r/x.txt");
    }
  }
  const std::string path = "/r/" + std::string(2 * kJournalCellMax, 'p') + ".txt";
  EXPECT_EQ(ReportRecord(path).path(), path);
}

// A journal file is outside input too: its cells are cut as a collection
// cuts them, an escape in the part cut off is still checked, and what a
// cut row saves comes back as it was.
TEST(LongCells, ReopenedCellIsCutAndCheckedWhole) {
  const std::string longer = "%41" + std::string(1 << 20, 'c');
  auto file = [](const std::string& test) {
    return velmaro::joinLines({w("Журнал оценок Velmaro"), w("Версия: 1"), w("Записей: 1"),
                               w("Отчет: /r/a.txt"), w("Фамилия Имя: ") + test, w("Название теста: ") + test,
                               w("Бал: 1"), w("Оцен: 5"), w("Дата/Время: x"), w("Вопросов с ошибками: 0"),
                               w("Конец журнала")});
  };
  auto opened = parseJournalFile(file(longer), "j.jrn");
  ASSERT_TRUE(opened) << velmaro::toUtf8(opened.status.error());
  ASSERT_EQ(opened.value.journal.size(), 1u);
  const std::string unescaped = "A" + longer.substr(3);
  EXPECT_TRUE(opened.value.journal[0].test() == cutCell(unescaped));
  EXPECT_TRUE(opened.value.journal[0].student() == cutCell(unescaped));
  EXPECT_FALSE(parseJournalFile(file(longer + "%4"), "j.jrn"));
  auto again = parseJournalFile(formatJournalFile(opened.value.journal, {}), "j.jrn");
  ASSERT_TRUE(again);
  EXPECT_EQ(again.value.journal, opened.value.journal);
}

// The journal window's start-up over a folder of reports whose second line
// runs to 4 MiB each: the memory it takes stays far below what the lines
// hold together, and every row shows the cut cell. The same for a journal
// file with such rows, beyond the file's own text.
TEST(LongCells, MemoryDoesNotGrowWithTheLines) {
  testing::ScratchDir dir;
  const fs::path reports = dir / "reports";
  fs::create_directories(reports);
  constexpr int kReports = 8;
  const std::string line(4 << 20, 'x');
  for (int i = 0; i < kReports; ++i)
    ASSERT_TRUE(velmaro::writeLines(reports / (std::to_string(i) + ".txt"), {"h", line}));
  ASSERT_TRUE(velmaro::writeLines(dir / "config.cfg", {"", "reports", "", "1", "0", "0"}));
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  ui::HeadlessBackend backend;
  ui::Application::instance().reset();
  ui::Application::instance().setBackend(&backend);
  const long collected = peakGrowthKiB([&] {
    auto program = createProgram();
    auto& p = static_cast<Program&>(*program);
    ASSERT_EQ(p.state.journal.size(), std::size_t{kReports});
    for (int row = 1; row <= kReports; ++row)
      EXPECT_TRUE(p.journal.StringGrid1.cell(2, row) == cutCell(line));
  });
  ui::Application::instance().reset();
  fs::current_path(before);
  std::printf("collection of %d reports with a 4 MiB line: peak grew by %ld KiB\n", kReports, collected);
  EXPECT_LT(collected, 16 * 1024);

  std::vector<ReportRecord> rows;
  for (int i = 0; i < kReports; ++i) rows.emplace_back("/r/" + std::to_string(i) + ".txt");
  std::string text = formatJournalFile(rows, {});
  // Every row's test line made 4 MiB long, as a hostile file would have it.
  const std::string key = w("Название теста: ");
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + line.size()))
    text.insert(at + key.size(), line);
  const long reopened = peakGrowthKiB([&] {
    auto opened = parseJournalFile(text, "j.jrn");
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened.value.journal.back().test() == cutCell(line));
  });
  std::printf("journal file of %zu KiB with %d such rows: peak grew by %ld KiB\n", text.size() >> 10,
              kReports, reopened);
  EXPECT_LT(reopened, 8 * 1024);
}

}  // namespace
}  // namespace gradebook
