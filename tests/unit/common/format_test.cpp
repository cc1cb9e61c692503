/*
 * Checks the conversions between numbers, dates and their text: rounding, date and time output,
 * strict reading of whole numbers, looser reading of reals, and writing reals. Most tests run a
 * table of inputs through one function and print the input on a mismatch. The last chains
 * formatReal into parseReal, so the two must agree on the decimal comma and the exponent form.
 */
#include "common/format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmaro {
namespace {

// An exact half goes to its even neighbour: 2.5 gives 2, 3.5 gives 4. The last value needs a
// 64-bit result.
TEST(NumbersAndDates, RoundsHalvesToEven) {
  const std::pair<double, std::int64_t> cases[] = {
      {0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4}, {-0.5, 0},        {-1.5, -2},
      {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {7.0, 7}, {86399.5, 86400}, {1e10 + 0.5, 10000000000},
  };
  for (auto [value, expected] : cases) EXPECT_EQ(roundEven(value), expected) << value;
}

// Day and month are padded to two digits, the hour is not, and 999 milliseconds do not round
// second 7 up.
TEST(NumbersAndDates, RussianShortDateAndLongTime) {
  LocalTime t;
  t.year = 2024, t.month = 3, t.day = 5, t.hour = 9, t.minute = 5, t.second = 7, t.millisecond = 999;
  EXPECT_EQ(shortDate(t), "05.03.2024");
  EXPECT_EQ(longTime(t), "9:05:07");
  t.year = 1999, t.month = 12, t.day = 31, t.hour = 23, t.minute = 59, t.second = 0;
  EXPECT_EQ(shortDate(t), "31.12.1999");
  EXPECT_EQ(longTime(t), "23:59:00");
  t.hour = 0, t.minute = 0;
  EXPECT_EQ(longTime(t), "0:00:00");
}

TEST(NumbersAndDates, WholeNumbersAreReadStrictly) {
  // One leading blank passes, a trailing one does not, and overflow gives no value instead of a
  // clamped one. The least int is written as a subtraction because 2147483648 does not fit in an
  // int.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"0", 0},
      {"1", 1},
      {"12", 12},
      {"-3", -3},
      {"+4", 4},
      {"007", 7},
      {" 7", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {"7 ", std::nullopt},
      {"1,0", std::nullopt},
      {"1.0", std::nullopt},
      {"да", std::nullopt},
      {"$1F", std::nullopt},
      {"1e3", std::nullopt},
      {"- 5", std::nullopt},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"\t1", std::nullopt},
      {"1\r", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(parseInt(text), expected) << '"' << text << '"';
}

// Unlike parseInt, blanks are accepted on both sides. A second separator is refused, as is 1e400,
// which would overflow a double.
TEST(NumbersAndDates, RealsAcceptCommaOrPoint) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"20", 20.0},
      {"7,5", 7.5},
      {"7.5", 7.5},
      {" 1,5 ", 1.5},
      {",5", 0.5},
      {"5,", 5.0},
      {"-2", -2.0},
      {"+0,25", 0.25},
      {"1,5E2", 150.0},
      {"1e-1", 0.1},
      {"0010", 10.0},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {",", std::nullopt},
      {"1,2,3", std::nullopt},
      {"1,2.3", std::nullopt},
      {"1 5", std::nullopt},
      {"abc", std::nullopt},
      {"10 мин", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e", std::nullopt},
      {"1e400", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(parseReal(text), expected) << '"' << text << '"';
}

// The exponent form starts at 1E15 and is used for 1e-6, while 0.00001 stays plain. Negative zero
// loses its sign.
TEST(NumbersAndDates, RealsAreWrittenInTheirShortestForm) {
  const std::pair<double, const char*> cases[] = {
      {20, "20"},
      {1.5, "1,5"},
      {7.5, "7,5"},
      {10, "10"},
      {0, "0"},
      {-0.0, "0"},
      {-2.25, "-2,25"},
      {0.1, "0,1"},
      {0.1 + 0.2, "0,3"},  // 15 significant digits hide the binary tail
      {1.0 / 3, "0,333333333333333"},
      {2.0 / 3, "0,666666666666667"},
      {100, "100"},
      {123456789012345, "123456789012345"},
      {1e15, "1E15"},
      {1.5e20, "1,5E20"},
      {0.00001, "0,00001"},
      {0.000015, "0,000015"},
      {1.5e-7, "1,5E-7"},
      {-1e-6, "-1E-6"},
  };
  for (auto [value, expected] : cases) EXPECT_EQ(formatReal(value), expected) << value;
}

// Fifteen digits cannot restore 1/3 exactly, hence the relative tolerance.
TEST(NumbersAndDates, WrittenRealsReadBack) {
  for (double v : {20.0, 7.5, 0.1, 1.0 / 3, -2.25, 1.5e-7, 1.5e20, 0.00001})
    EXPECT_NEAR(*parseReal(formatReal(v)), v, std::abs(v) * 1e-14) << v;
}

}  // namespace
}  // namespace velmaro
