/*
 * Converts calendar times to and from fractional day numbers, and holds the clock and random
 * generator shared by the whole process. seedFromClock reads whatever clock() returns at that
 * moment, so a replacement clock affects the seed only if it is set first.
 */
#include "clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace velmaro {
namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long daysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day last: 2000-02-29 becomes day 365,
  // counted from 0, of year 1999.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted to round down: -1 gives era -1
  // and yoe 399.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  // Takes out the leap days before dividing: doe 1460, a 29 February, gives 1459 / 365 = 3, where
  // 1460 / 365 would already give 4.
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr long kSerialEpoch = -25569;  // 1899-12-30 counted from 1970-01-01

// Null selects the system clock. The pointer is not owned, so a clock set here must outlive its
// use.
const Clock* gClock = nullptr;

}  // namespace

double LocalTime::serial() const {
  return static_cast<double>(daysFromCivil(year, month, day) - kSerialEpoch) + secondsOfDay() / 86400.0;
}

LocalTime LocalTime::fromSerial(double serial) {
  LocalTime t;
  // Rounding down keeps the fraction non-negative: -0.25 is day -1 at 18:00.
  long days = static_cast<long>(std::floor(serial));
  long ms = std::lround((serial - static_cast<double>(days)) * 86400000.0);
  // Rounding can reach a full day: a fraction of 0.999999999 gives 86400000 ms, which must become
  // 00:00 of the next day, not hour 24.
  if (ms >= 86400000) {
    ++days;
    ms -= 86400000;
  }
  civilFromDays(days + kSerialEpoch, t.year, t.month, t.day);
  t.hour = static_cast<int>(ms / 3600000);
  t.minute = static_cast<int>(ms / 60000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.millisecond = static_cast<int>(ms % 1000);
  return t;
}

LocalTime SystemClock::now() const {
  using namespace std::chrono;
  const auto n = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(n);
  std::tm tm{};
  localtime_r(&secs, &tm);
  LocalTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = static_cast<int>(duration_cast<milliseconds>(n.time_since_epoch()).count() % 1000);
  return t;
}

const Clock& clock() {
  static const SystemClock system;
  return gClock ? *gClock : system;
}

void setClock(const Clock* c) { gClock = c; }

Random& Random::instance() {
  static Random r;
  return r;
}

void Random::seedFromClock() {
  if (fixed_) return;
  const LocalTime t = clock().now();
  engine_.seed(static_cast<std::uint64_t>(t.serial() * 86400000.0));
}

void Random::fixSeed(std::uint64_t seed) {
  engine_.seed(seed);
  fixed_ = true;
}

double Random::uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

// Requires lo <= hi; the distribution's behaviour is undefined otherwise.
int Random::between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }

}  // namespace velmaro
