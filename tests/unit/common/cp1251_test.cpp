#include <gtest/gtest.h>

#include "common/clock.h"
#include "common/cp1251.h"

namespace {

using velmaro::toCp1251;
using velmaro::toUtf8;

// Every defined byte survives the trip to UTF-8 and back.
TEST(Cp1251Conversions, EveryDefinedByteRoundTrips) {
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98) continue;
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(toCp1251(toUtf8(one)), one) << "byte " << b;
  }
}

TEST(Cp1251Conversions, KnownLettersAndWhatWindows1251Lacks) {
  struct Case {
    const char* utf8;
    std::string cp1251;
  } cases[] = {
      {"Аа Яя", "\xC0\xE0 \xDF\xFF"},
      {"Ёё №", "\xA8\xB8 \xB9"},
      {" \tтаб ", " \t\xF2\xE0\xE1 "},
      {"€ – —", "\x88 \x96 \x97"},
      {"日本", "??"},  // not in the code page
      {"\xD0", "?"},   // a sequence cut short
      {"a\xFF"
       "b",
       "a?b"},  // not UTF-8 at all
  };
  for (const auto& c : cases) EXPECT_EQ(toCp1251(c.utf8), c.cp1251) << c.utf8;
}

// The first character that Windows-1251 lacks, and where it starts: what a
// path or text cannot hold without becoming another one.
TEST(Cp1251Conversions, FindsTheFirstCharacterWindows1251Lacks) {
  struct Case {
    const char* utf8;
    bool found;
    char32_t character;
    std::size_t offset;
  } cases[] = {
      {"/home/учитель/Отчеты 7А/№1 – «итог».txt", false, 0, 0},
      {"/home/Zürich/a.txt", true, 0x00FC, 7},
      {"Тест ☺ ü", true, 0x263A, 9},
      {"a\xFF", true, 0xFFFD, 1},   // not UTF-8 at all
      {"ok\xD0", true, 0xFFFD, 2},  // a sequence cut short
      {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    const auto missing = velmaro::firstWithout1251(c.utf8);
    ASSERT_EQ(missing.has_value(), c.found) << c.utf8;
    if (!missing) continue;
    EXPECT_EQ(missing->character, c.character) << c.utf8;
    EXPECT_EQ(missing->offset, c.offset) << c.utf8;
  }
}

TEST(Cp1251Conversions, UpperCasesLatinAndRussianLettersOnly) {
  using namespace velmaro::literals;
  EXPECT_EQ(velmaro::upper1251("москва Moscow 1"_w), "МОСКВА MOSCOW 1"_w);
  // ё is left as it is, so "ёлка" never matches "ЁЛКА".
  EXPECT_EQ(velmaro::upper1251("ёлка"_w), "ёЛКА"_w);
}

TEST(LocalTimes, SerialRoundTripsAndCountsAcrossMidnight) {
  velmaro::LocalTime a{2009, 12, 14, 23, 59, 30, 250};
  velmaro::LocalTime b = velmaro::LocalTime::fromSerial(a.serial() + 45.0 / 86400.0);
  EXPECT_EQ(b.day, 15);
  EXPECT_EQ(b.hour, 0);
  EXPECT_EQ(b.minute, 0);
  EXPECT_EQ(b.second, 15);
  EXPECT_EQ(b.millisecond, 250);
  EXPECT_NEAR((b.serial() - a.serial()) * 86400.0, 45.0, 1e-6);
  // 1899-12-30 is day 0 of the serial count; 2009-12-14 is day 40161.
  EXPECT_DOUBLE_EQ((velmaro::LocalTime{1899, 12, 30}).serial(), 0.0);
  EXPECT_DOUBLE_EQ((velmaro::LocalTime{2009, 12, 14}).serial(), 40161.0);
}

TEST(RandomDraws, AFixedSeedRepeatsTheDraws) {
  auto& r = velmaro::Random::instance();
  r.fixSeed(42);
  double a = r.uniform();
  r.seedFromClock();  // ignored once a seed is fixed
  r.fixSeed(42);
  EXPECT_EQ(r.uniform(), a);
  for (int i = 0; i < 1000; ++i) {
    double u = r.uniform();
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
  }
}

}  // namespace
