#include "trainer/draw.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

// Each item takes the first drawn place that lies inside the range and is
// free: places outside it and taken places are drawn again.
TEST(PlaceDraws, RedrawsPlacesOutsideTheRangeAndTakenOnes) {
  struct Case {
    std::vector<int> drawn;  // the places the rule makes, in draw order
    std::vector<int> placed;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, {1, 2, 3, 4}},
      {{0, 5, 3, 3, 1, 4, 2}, {2, 4, 1, 3}},
      {{10, -1, 4, 4, 4, 3, 1, 1, 3, 2}, {3, 4, 2, 1}},
  };
  for (const Case& c : cases) {
    std::array<int, 4> places{};
    std::size_t next = 0;
    trainer::drawUntilFree(places, [&](double u) {
      EXPECT_GE(u, 0.0);
      EXPECT_LT(u, 1.0);
      return c.drawn.at(next++);
    });
    EXPECT_EQ(std::vector<int>(places.begin(), places.end()), c.placed);
    EXPECT_EQ(next, c.drawn.size()) << "every draw is used, none more";
  }
}
