#pragma once
// The date and time of an attempt read from the journal's "Дата/Время" cell,
// which holds the text of the report's file name: " 15_12_2026 13_59_",
// day, month and four-digit year, then hours, minutes and as much of the
// seconds as the 18 characters of the cell kept.
#include <cstdint>
#include <optional>
#include <string_view>

namespace gradebook {

struct AttemptTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  // The seconds when the cell kept both their digits, else absent.
  std::optional<int> second;
  // The tens of seconds when the cell kept only the first digit.
  std::optional<int> tensOfSeconds;

  // One number that orders attempts by the time the text holds. Seconds
  // the cell lost count as the earliest they could have been.
  std::int64_t orderKey() const;
};

// The date and time the cell holds, or nothing when it holds no readable
// date: blanks around it are skipped, any one character other than a digit
// or a blank separates the parts of the date and of the time, and a time
// missing whole or in part counts from the start of the day. A date that is
// no day of the calendar, an hour or minute out of its range, or anything
// after the time makes the text unreadable.
std::optional<AttemptTime> readAttemptTime(std::string_view cell);

}  // namespace gradebook
