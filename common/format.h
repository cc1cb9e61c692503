#pragma once
// Numbers, dates and times as the Russian regional settings write them:
// short date dd.MM.yyyy, long time H:mm:ss, decimal comma.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/clock.h"

namespace velmaro {

// To the nearest whole number, exact halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
std::int64_t roundEven(double value);

// "05.03.2024"
std::string shortDate(const LocalTime& t);
// "9:05:07" (hours without a leading zero)
std::string longTime(const LocalTime& t);

// A whole number as the old programs read one: optional leading blanks,
// an optional sign, decimal digits, nothing after them, within the range of
// a 32-bit integer. "12", "-3", " 7" and "+4" are numbers; "", "7 ", "1,0",
// "$1F" and "99999999999" are not.
std::optional<int> parseInt(std::string_view text);

// A real number: optional blanks around it, an optional sign, digits with at
// most one decimal separator (the comma, a point is accepted too) and at
// least one digit, optionally an exponent ("1,5E2"). "20", "7,5", "7.5",
// " 1,5 ", ",5" and "-2" are numbers; "", "1,2,3", "1 5", "abc", "inf" are not.
std::optional<double> parseReal(std::string_view text);

// A real in its shortest form, 15 significant digits, decimal comma:
// 20 -> "20", 1.5 -> "1,5", 1/3 -> "0,333333333333333". Values from 1E15
// up and below 0,00001 are written with an exponent: "1E15", "1,5E-7".
std::string formatReal(double value);

}  // namespace velmaro
