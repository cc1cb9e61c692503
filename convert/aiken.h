#pragma once
// Aiken, the platform's simplest question format: the question on one line,
// then its answers, each a capital letter, "." or ")" and a blank before the
// text, then "ANSWER: " and the right answer's letter.
#include <string>
#include <string_view>

#include "convert/bank.h"

namespace convert {

Bank readAiken(std::string_view text);

// Multiple-choice questions only: a typed-answer question cannot be written
// in Aiken and is left out, with a finding added to `findings` at the
// question's own line.
std::string writeAiken(const Bank& bank, Bank& findings);

}  // namespace convert
