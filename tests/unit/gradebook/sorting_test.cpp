#include "gradebook/sorting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "common/compare.h"
#include "common/cp1251.h"

namespace gradebook {
namespace {
using velmaro::toCp1251;
using velmaro::toUtf8;

// A record whose path names it, so the order can be read back.
ReportRecord rec(const char* id, const char* student, const char* grade = "", const char* test = "",
                 const char* dateTime = "") {
  return {id, toCp1251(student), toCp1251(test), "", toCp1251(grade), toCp1251(dateTime)};
}

std::string order(const std::vector<ReportRecord>& journal) {
  std::string out;
  for (const auto& r : journal) out += r.path();
  return out;
}

TEST(Sorting, ByteOrderOfEachKey) {
  struct Case {
    SortKey key;
    std::vector<ReportRecord> journal;
    const char* order;
  };
  const Case cases[] = {
      // empty first, blanks and digits before letters, capitals before small
      // letters, Ё before the other Cyrillic letters, a prefix first
      {SortKey::Student,
       {rec("a", "иванов"), rec("b", " Яков"), rec("c", "Иванов"), rec("d", ""), rec("e", "Ёлкин"),
        rec("f", "Иван"), rec("g", "Zorro"), rec("h", "1Б")},
       "dbhgefca"},
      // grades as text: " 2" < " 5" < "10"
      {SortKey::Grade,
       {rec("a", "", " 5"), rec("b", "", "10"), rec("c", "", " 2"), rec("d", "", "")},
       "dcab"},
      {SortKey::Test,
       {rec("a", "", "", "Сети"), rec("b", "", "", "Интернет"), rec("c", "", "", "Вопрос: 2")},
       "cba"},
      // dates by the calendar, not by their first character
      {SortKey::DateTime,
       {rec("a", "", "", "", " 05_03_2024 9_05_0"), rec("b", "", "", "", " 05_03_2024 10_15_"),
        rec("c", "", "", "", " 04_04_2024 8_00_0")},
       "abc"},
  };
  for (const Case& c : cases) {
    auto journal = c.journal;
    sortJournal(journal, c.key);
    EXPECT_EQ(order(journal), c.order);
  }
}

// The date and time as the cell holds them (" day_month_year h_mm_ss" cut
// at 18 characters): across days, months and years, one- and two-digit
// hours, seconds cut to their first digit or lost; cells without a readable
// date first, among themselves in byte order; equal times keep their order.
TEST(Sorting, DateTimeByTheCalendar) {
  struct Case {
    const char* what;
    std::vector<const char*> cells;  // record i is named by the letter 'a' + i
    const char* order;
  };
  const Case cases[] = {
      {"days months and years",
       {" 15_12_2026 13_59_", " 16_11_2026 8_00_00", " 01_01_2027 0_00_0", " 31_12_2025 23_59_",
        " 15_12_2026 9_30_00"},
       "dbeac"},
      {"hours and minutes of one day",
       {" 05_03_2024 10_15_", " 05_03_2024 9_05_0", " 05_03_2024 10_05_", " 05_03_2024 9_59_5"},
       "bdca"},
      {"seconds kept whole or in part",
       {" 05_03_2024 9_05_4", " 05_03_2024 9_05_07", " 05_03_2024 9_05_3"},
       "bca"},
      {"unreadable cells first in byte order",
       {" 05_03_2024 9_05_0", "", "velmaro\\3 Оценка К", " 31_02_2024 9_00_0", " 05_13_2024 9_00_0",
        " 01_01_2024 25_00_"},
       "bfedca"},
      {"equal times keep their order",
       {" 05_03_2024 10_15_", " 04_03_2024 10_15_", " 05_03_2024 10_15_", " 05_03_2024 10_15_"},
       "bacd"},
      {"other separators and no time", {" 05.03.2024 9:05:00", " 04/03/2024", "05_03_2024"}, "bca"},
  };
  for (const Case& c : cases) {
    std::vector<ReportRecord> journal;
    for (std::size_t i = 0; i < c.cells.size(); ++i)
      journal.push_back(rec(std::string(1, static_cast<char>('a' + i)).c_str(), "", "", "", c.cells[i]));
    sortJournal(journal, SortKey::DateTime);
    EXPECT_EQ(order(journal), c.order) << c.what;
  }
}

TEST(Sorting, TiesKeepTheEarlierOrder) {
  std::vector<ReportRecord> journal = {
      rec("1", " Петров", " 4"), rec("2", " Иванов", " 5"), rec("3", " Петров", " 2"),
      rec("4", " Иванов", " 3"), rec("5", " Петров", " 4"), rec("6", "", " 5"),
  };
  sortJournal(journal, SortKey::Grade);
  EXPECT_EQ(order(journal), "341526");
  sortJournal(journal, SortKey::Student);
  EXPECT_EQ(order(journal), "642315");
  // the same key again changes nothing
  sortJournal(journal, SortKey::Student);
  EXPECT_EQ(order(journal), "642315");
}

// Enough rows that an unstable sort shows itself (libstdc++ sorts up to 16
// elements by insertion, which happens to be stable).
TEST(Sorting, TiesKeepTheEarlierOrderInALongJournal) {
  const char* grades[] = {" 4", " 2", " 5", " 3"};
  std::vector<ReportRecord> journal;
  std::string expected[4];
  for (int i = 0; i < 60; ++i) {
    const std::string id = std::to_string(i) + ",";
    const int g = (i * 7 + i / 5) % 4;
    journal.push_back({id, "", "", "", grades[g], ""});
    expected[g == 1 ? 0 : g == 3 ? 1 : g == 0 ? 2 : 3] += id;
  }
  sortJournal(journal, SortKey::Grade);
  EXPECT_EQ(order(journal), expected[0] + expected[1] + expected[2] + expected[3]);
}

TEST(Sorting, WholeRecordsMoveWithTheirPaths) {
  std::vector<ReportRecord> journal = {{"/r/b.txt", "b", "t2", " 1", " 3", "d2"},
                                       {"/r/a.txt", "a", "t1", " 9", " 5", "d1"}};
  sortJournal(journal, SortKey::Student);
  EXPECT_EQ(journal[0], (ReportRecord{"/r/a.txt", "a", "t1", " 9", " 5", "d1"}));
  EXPECT_EQ(journal[1], (ReportRecord{"/r/b.txt", "b", "t2", " 1", " 3", "d2"}));
  std::vector<ReportRecord> none;
  sortJournal(none, SortKey::Test);
  EXPECT_TRUE(none.empty());
}

// Journals of every shape the order-then-move sort meets (long cycles, fixed
// points, runs of ties, already sorted, reversed) end up exactly as a stable
// sort of whole records leaves them.
TEST(Sorting, SameResultAsAStableSortOfWholeRecords) {
  std::mt19937 rng(17);
  for (int size : {2, 3, 7, 64, 1000}) {
    for (int distinct : {1, 3, size}) {
      std::vector<ReportRecord> journal;
      for (int i = 0; i < size; ++i) {
        std::string key(1, static_cast<char>(0xC0 + rng() % distinct % 64));
        if (rng() % 3 == 0) key += static_cast<char>(0xE0 + rng() % 4);
        journal.push_back({std::to_string(i), key, std::to_string(rng() % 5), "", key, ""});
      }
      for (SortKey key : {SortKey::Student, SortKey::Test}) {
        auto expected = journal;
        std::stable_sort(expected.begin(), expected.end(),
                         [key](const ReportRecord& a, const ReportRecord& b) {
                           return velmaro::less1251(sortKeyOf(a, key), sortKeyOf(b, key));
                         });
        auto sorted = journal;
        sortJournal(sorted, key);
        EXPECT_EQ(sorted, expected) << size << " rows, " << distinct << " keys";
        auto reversed = expected;
        std::reverse(reversed.begin(), reversed.end());
        sortJournal(reversed, key);
        auto reference = expected;
        std::reverse(reference.begin(), reference.end());
        std::stable_sort(reference.begin(), reference.end(),
                         [key](const ReportRecord& a, const ReportRecord& b) {
                           return velmaro::less1251(sortKeyOf(a, key), sortKeyOf(b, key));
                         });
        EXPECT_EQ(reversed, reference) << size << " rows reversed";
      }
    }
  }
}

}  // namespace
}  // namespace gradebook
