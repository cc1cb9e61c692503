/*
 * Checks the byte coding at three levels: single bytes, whole lines, and files. The first two
 * prove that decoding undoes coding; the fixture pair pins the coded values themselves, which a
 * round trip alone would not notice changing.
 */
#include "common/scramble.h"

#include <gtest/gtest.h>

#include <set>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "support.h"

namespace velmaro {
namespace {

TEST(Scrambling, EveryByteComesBackAndNoneDropsBelow32) {
  std::set<int> images;
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<unsigned char>(b);
    unsigned char coded = scrambleByte(byte);
    EXPECT_EQ(unscrambleByte(coded), byte) << b;
    if (b < 32) {
      EXPECT_EQ(coded, byte) << b;
    } else {
      EXPECT_GE(coded, 32) << b;
      EXPECT_NE(coded, byte) << b;  // the offset really moves every byte it may
    }
    images.insert(coded);
  }
  // With 256 distinct images no two bytes share a code, and since bytes below 32 map to
  // themselves, the rest permute among themselves.
  EXPECT_EQ(images.size(), 256u);  // a permutation
}

TEST(Scrambling, LinesRoundTripAndKeepControlBytes) {
  const std::string lines[] = {"", "Тест по теме Интернет"_w, "\tвопрос\t с табуляцией "_w, "яяя ЁЁЁ ~~~"_w,
                               std::string("\x01\x1f\x20\xff", 4)};
  for (const auto& line : lines) {
    std::string coded = koderstr(line);
    // Stops here on a length mismatch, because the loop below indexes both strings by the same
    // position.
    ASSERT_EQ(coded.size(), line.size());
    EXPECT_EQ(dekoderstr(coded), line);
    for (std::size_t i = 0; i < line.size(); ++i) {
      // The cast matters where char is signed: Cyrillic bytes would be negative and pass for
      // control bytes.
      if (static_cast<unsigned char>(line[i]) < 32) {
        EXPECT_EQ(coded[i], line[i]);
      }
    }
    if (!line.empty()) {
      EXPECT_NE(coded, line);
    }
  }
}

// The coded fixture was made outside this code with the suite's offset;
// scrambled tests written by any program must keep opening everywhere.
TEST(Scrambling, MatchesTheSuitesScrambledFiles) {
  auto plain = readLines(testing::fixture("scramble_plain.txt"));
  auto coded = readLines(testing::fixture("scramble_coded.dat"));
  ASSERT_TRUE(plain && coded);
  ASSERT_EQ(plain.value.size(), coded.value.size());
  // Two empty files would otherwise pass without comparing anything.
  ASSERT_FALSE(plain.value.empty());
  for (std::size_t i = 0; i < plain.value.size(); ++i) {
    EXPECT_EQ(koderstr(plain.value[i]), coded.value[i]) << i;
    EXPECT_EQ(dekoderstr(coded.value[i]), plain.value[i]) << i;
  }
}

}  // namespace
}  // namespace velmaro
