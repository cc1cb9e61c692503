/*
 * Fills the span with a random permutation, drawing again on each collision.
 */
#include "trainer/draw.h"

#include <algorithm>

#include "common/clock.h"

namespace trainer {

void drawUntilFree(std::span<int> places, const std::function<int(double u)>& place) {
  constexpr int kFree = 0;  // the items are numbered from 1
  std::fill(places.begin(), places.end(), kFree);
  auto& random = velmaro::Random::instance();
  random.seedFromClock();
  const int n = static_cast<int>(places.size());
  for (int item = 1; item <= n; ++item) {
    for (;;) {
      const int p = place(random.uniform());
      // The range test comes first, so the index stays in bounds. `place` must be able to reach
      // every free place, or the loop never ends.
      if (p < 1 || p > n || places[p - 1] != kFree) continue;
      places[p - 1] = item;
      break;
    }
  }
}

}  // namespace trainer
