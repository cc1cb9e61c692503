/*
 * Pins down how Windows-1251 strings are ordered: by unsigned byte value, a prefix first, with no
 * regard for the alphabet or for numbers. A table runs compare1251 both ways round and holds
 * less1251 to the same answers. A stable sort then uses Less1251 on rows with repeated keys.
 */
#include "common/compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/cp1251.h"

namespace velmaro {
namespace {

// Reduces a result to -1, 0 or 1, so only its sign is compared: -7 gives 0 - 1 = -1.
int sign(int v) { return (v > 0) - (v < 0); }

TEST(Comparisons, ByteOrderOfWindows1251) {
  struct Case {
    std::string a, b;
    int expected;
  };
  const Case cases[] = {
      {"", "", 0},
      {"", "a", -1},
      {"abc", "abcd", -1},  // a prefix first
      {"Иван"_w, "Иванов"_w, -1},
      {"Я"_w, "а"_w, -1},  // every capital before every small letter
      {"Ё"_w, "А"_w, -1},  // Ё before every other letter
      {"ё"_w, "Б"_w, -1},
      {"ё"_w, "а"_w, -1},
      {"Ё"_w, "ё"_w, -1},
      {"z", "А"_w, -1},  // unsigned bytes: Latin before Cyrillic
      {" 5", "5", -1},   // the leading blank counts
      {" 2", " 5", -1},
      {"10", "9", -1},  // numbers compare as text
      {"Петров"_w, "Петров"_w, 0},
      {"b", "a", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sign(compare1251(c.a, c.b)), c.expected) << toUtf8(c.a) << " vs " << toUtf8(c.b);
    EXPECT_EQ(sign(compare1251(c.b, c.a)), -c.expected) << toUtf8(c.b) << " vs " << toUtf8(c.a);
    EXPECT_EQ(less1251(c.a, c.b), c.expected < 0);
  }
}

TEST(Comparisons, StableSortKeepsTiesInTheirEarlierOrder) {
  struct Row {
    std::string student;
    int id;
  };
  std::vector<Row> rows = {{"б"_w, 1}, {"Б"_w, 2}, {"б"_w, 3}, {""_w, 4}, {"Б"_w, 5}, {"ё"_w, 6}};
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& x, const Row& y) { return Less1251{}(x.student, y.student); });
  std::vector<int> order;
  for (const auto& r : rows) order.push_back(r.id);
  // The empty key comes first, then ё (B8), Б (C1) and б (E1); equal keys keep their order, 2
  // before 5 and 1 before 3.
  EXPECT_EQ(order, (std::vector<int>{4, 6, 2, 5, 1, 3}));
}

}  // namespace
}  // namespace velmaro
