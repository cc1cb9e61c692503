#pragma once
// GIFT, the learning platform's plain-text question format: questions
// separated by blank lines, "//" comment lines, an optional "::name::" and
// "[format]" before the text, the answers in braces ("=" the right one, "~"
// a wrong one, "#" feedback), "$CATEGORY:" naming the bank.
#include <string>
#include <string_view>

#include "convert/bank.h"

namespace convert {

// The questions of a GIFT file (UTF-8) that a test can hold; the others as
// findings at the line where they begin.
Bank readGift(std::string_view text);

// A bank as GIFT (UTF-8, LF): the title as its category, a multiple-choice
// question as "{=right ~wrong ...}" in its answers' order, a typed-answer
// question as a short answer "{=text}".
std::string writeGift(const Bank& bank);

}  // namespace convert
