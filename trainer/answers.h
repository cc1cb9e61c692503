#pragma once
// The check of a typed answer.
#include <string>

namespace trainer {

// Right when both texts upper-cased (Latin a-z and Cyrillic а-я only) are
// equal character for character: blanks count, ё stays ё.
bool typedMatches(const std::string& typed, const std::string& expected);

}  // namespace trainer
