#include "roster/password.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/clock.h"

namespace roster {
namespace {

bool wellFormed(const std::string& p) {
  if (p.size() != 8 || p[0] < '1' || p[0] > '9') return false;
  for (char c : p)
    if (c < '0' || c > '9') return false;
  return true;
}

TEST(Passwords, ManyDrawsAreWellFormedAndUnique) {
  velmaro::Random random;
  random.fixSeed(2024);
  std::vector<std::string> inUse;
  std::set<std::string> seen;
  std::set<char> firstDigits, otherDigits;
  for (int i = 0; i < 5000; ++i) {
    std::string p = generatePassword(random, inUse);
    ASSERT_TRUE(wellFormed(p)) << p;
    ASSERT_TRUE(seen.insert(p).second) << "repeated " << p;
    firstDigits.insert(p[0]);
    otherDigits.insert(p.begin() + 1, p.end());
    inUse.push_back(p);
  }
  // Every digit turns up where it may.
  EXPECT_EQ(firstDigits.size(), 9u);
  EXPECT_EQ(otherDigits.size(), 10u);
}

// A draw that starts with "0" or equals a password in use is thrown away:
// the result is the next draw of the same generator.
TEST(Passwords, RejectedDrawsAreDrawnAgain) {
  struct Case {
    const char* what;
    bool startsWithZero;  // look for a seed whose first draw starts with "0"
    bool taken;           // put the first draw among the passwords in use
  };
  const Case cases[] = {
      {"leading zero", true, false},
      {"taken", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::uint64_t seed = 1;
    std::string first, second;
    for (;; ++seed) {
      velmaro::Random probe;
      probe.fixSeed(seed);
      first = drawDigits(probe);
      second = drawDigits(probe);
      if ((first[0] == '0') == c.startsWithZero && second[0] != '0' && second != first) break;
    }
    velmaro::Random random;
    random.fixSeed(seed);
    std::vector<std::string> inUse = {"99999999"};
    if (c.taken) inUse.push_back(first);
    EXPECT_EQ(generatePassword(random, inUse), second);
  }
}

TEST(Passwords, SameSeedSamePasswords) {
  velmaro::Random a, b;
  a.fixSeed(77);
  b.fixSeed(77);
  EXPECT_EQ(generatePassword(a, {}), generatePassword(b, {}));
}

}  // namespace
}  // namespace roster
