/*
 * Draws random 8-digit passwords and repeats the draw until one is acceptable.
 */
#include "roster/password.h"

#include <algorithm>

#include "common/clock.h"

namespace roster {

std::string drawDigits(velmaro::Random& random) {
  std::string digits;
  for (int i = 0; i < 8; ++i) {
    // uniform() stays below 1, so the digit stays below 10.
    int d = static_cast<int>(random.uniform() * 10);
    // A uniform value of 0.37 gives 3.7, cut to 3, and so the character '3'.
    digits += static_cast<char>('0' + std::min(d, 9));
  }
  return digits;
}

std::string generatePassword(velmaro::Random& random, const std::vector<std::string>& inUse) {
  // A refused draw is thrown away whole, and all 8 digits are drawn anew.
  for (;;) {
    std::string p = drawDigits(random);
    if (p[0] == '0') continue;
    if (std::find(inUse.begin(), inUse.end(), p) != inUse.end()) continue;
    return p;
  }
}

}  // namespace roster
