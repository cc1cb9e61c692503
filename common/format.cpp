/*
 * Converts numbers, dates and times to and from text, putting the decimal comma in and taking it
 * out by hand. The two parsers walk the text themselves and give nullopt unless every character
 * fits the expected shape. formatReal works the other way: it takes the digits and exponent out of
 * a printed number and lays them out again.
 */
#include "common/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace velmaro {

// The value must be finite and within 64 bits, or the cast is undefined.
std::int64_t roundEven(double value) {
  // nearbyint follows the current rounding mode, which nothing in the suite
  // changes from round-to-nearest-even.
  return static_cast<std::int64_t>(std::nearbyint(value));
}

namespace {
std::string twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string shortDate(const LocalTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", t.day, t.month, t.year);
  return buf;
}

std::string longTime(const LocalTime& t) {
  return std::to_string(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
}

std::optional<int> parseInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (!isDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // The limit is one past the int maximum so that the digits of "-2147483648" get through; the
    // range check after the sign refuses 2147483648 without a minus. Stopping here also keeps a
    // long run of digits from overflowing the 64-bit value.
    if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<double> parseReal(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  // Check the shape ourselves; from_chars then only converts.
  std::string s;
  std::size_t i = b;
  if (i < e && (text[i] == '+' || text[i] == '-')) {
    // from_chars accepts a leading minus but no plus, so a plus is passed over and not copied.
    if (text[i] == '-') s += '-';
    ++i;
  }
  int digits = 0;
  bool separator = false;
  for (; i < e; ++i) {
    char c = text[i];
    if (isDigit(c)) {
      ++digits;
      s += c;
    } else if ((c == ',' || c == '.') && !separator) {
      separator = true;
      s += '.';
    } else {
      break;
    }
  }
  // Refuses a lone sign or separator, such as "-" or ",".
  if (digits == 0) return std::nullopt;
  if (i < e && (text[i] == 'e' || text[i] == 'E')) {
    s += 'e';
    ++i;
    if (i < e && (text[i] == '+' || text[i] == '-')) s += text[i++];
    std::size_t expStart = i;
    while (i < e && isDigit(text[i])) s += text[i++];
    // An exponent mark needs a digit after it: "1E" and "1E+" are refused.
    if (i == expStart) return std::nullopt;
  }
  if (i != e) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Catches well-formed text whose value a double cannot hold, such as "1E999".
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string formatReal(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  // Also catches negative zero, which would otherwise come out as "-0".
  if (value == 0) return "0";
  // 15 significant digits, rounded once by the C library.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", value);
  std::string text = buf;
  bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  std::size_t ePos = text.find('e');
  int exponent = std::atoi(text.c_str() + ePos + 1);
  // Index 1 holds the decimal separator and is skipped: 1234.5 prints as "1.23450000000000e+03",
  // giving exponent 3 and, without the end zeros, digits "12345".
  std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // GCC 12 warns falsely (-Wrestrict) on operator+ with a literal on the
  // left, so the text is built by appending.
  std::string out;
  if (negative) out.push_back('-');
  if (exponent >= 15 || exponent < -5) {
    out.push_back(digits[0]);
    if (digits.size() > 1) out.append(",").append(digits, 1);
    out.append("E").append(std::to_string(exponent));
  } else if (exponent < 0) {
    // 0.00015 has digits "15" and exponent -4, so three zeros follow the comma: "0,00015".
    out.append("0,").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
  } else {
    // The number of digits before the comma. With exponent 3 it is 4: "12345" becomes "1234,5",
    // and "12" is filled up with zeros to "1200".
    auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      out.append(digits).append(whole - digits.size(), '0');
    } else {
      out.append(digits, 0, whole).append(",").append(digits, whole);
    }
  }
  return out;
}

}  // namespace velmaro
