#pragma once
// Passwords of new accounts: 8 decimal digits, the first not "0", equal to
// no password already in use. Drawn from the program's one generator.
#include <string>
#include <vector>

namespace velmaro {
class Random;
}

namespace roster {

// 8 digits, each the whole part of a uniform number in [0, 1) times 10.
std::string drawDigits(velmaro::Random& random);

// Draws until the digits start with something other than "0" and match no
// password of `inUse`.
std::string generatePassword(velmaro::Random& random, const std::vector<std::string>& inUse);

}  // namespace roster
