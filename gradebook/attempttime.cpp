#include "gradebook/attempttime.h"

#include <chrono>

namespace gradebook {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads up to `most` digits at `at`; the count read goes to `count`.
int digits(std::string_view s, std::size_t& at, int most, int& count) {
  int value = 0;
  count = 0;
  while (at < s.size() && count < most && isDigit(s[at])) {
    value = value * 10 + (s[at] - '0');
    ++at;
    ++count;
  }
  return value;
}

// A separator between two parts: one character that is no digit and no
// blank ("_" in a report's name, where the system's "." and ":" stood).
bool separator(std::string_view s, std::size_t& at) {
  if (at >= s.size() || isDigit(s[at]) || s[at] == ' ') return false;
  ++at;
  return true;
}

}  // namespace

std::int64_t AttemptTime::orderKey() const {
  const int seconds = second ? *second : tensOfSeconds ? *tensOfSeconds * 10 : 0;
  return ((((static_cast<std::int64_t>(year) * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 +
         seconds;
}

std::optional<AttemptTime> readAttemptTime(std::string_view s) {
  std::size_t at = 0;
  while (at < s.size() && s[at] == ' ') ++at;
  AttemptTime t;
  int n = 0;
  t.day = digits(s, at, 2, n);
  if (n == 0 || !separator(s, at)) return std::nullopt;
  t.month = digits(s, at, 2, n);
  if (n == 0 || !separator(s, at)) return std::nullopt;
  t.year = digits(s, at, 4, n);
  if (n != 4) return std::nullopt;
  using namespace std::chrono;
  const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)},
                            day{static_cast<unsigned>(t.day)}};
  if (!date.ok()) return std::nullopt;
  // The time, as far as the cell kept it.
  if (at < s.size() && s[at] == ' ') {
    ++at;
    t.hour = digits(s, at, 2, n);
    if (n > 0 && separator(s, at)) {
      t.minute = digits(s, at, 2, n);
      if (n > 0 && separator(s, at)) {
        const int sec = digits(s, at, 2, n);
        if (n == 2) t.second = sec;
        else if (n == 1) t.tensOfSeconds = sec;  // the cell ends inside the seconds
      }
    }
  }
  // Anything else after the time: the cell holds no date of a report's name.
  while (at < s.size() && s[at] == ' ') ++at;
  if (at != s.size()) return std::nullopt;
  if (t.hour > 23 || t.minute > 59 || (t.second && *t.second > 59) ||
      (t.tensOfSeconds && *t.tensOfSeconds > 5))
    return std::nullopt;
  return t;
}

}  // namespace gradebook
