#pragma once
// One injectable clock and one seedable generator for the whole program, so
// that tests and scenario scripts are repeatable.
#include <cstdint>
#include <random>

namespace velmaro {

// Local time of day with milliseconds, and the date.
struct LocalTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;

  // Days since 1899-12-30 plus the fraction of the day: the form in which
  // the Windows version held a moment, so that differences of moments
  // across midnight come out right.
  double serial() const;
  static LocalTime fromSerial(double serial);
  // Seconds since midnight, with milliseconds.
  double secondsOfDay() const { return hour * 3600.0 + minute * 60.0 + second + millisecond / 1000.0; }
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() const = 0;
};

// The system's local time.
class SystemClock final : public Clock {
 public:
  LocalTime now() const override;
};

// The clock of the program: the window backend installs its own (virtual in
// tests and scenarios, the system clock on screen).
const Clock& clock();
void setClock(const Clock* clock);

// The program's one random generator. `seedFromClock` is what start-up calls
// ("the generator is seeded from the clock"); a fixed seed set with
// `fixSeed` overrides every later seeding, for repeatable runs.
class Random {
 public:
  static Random& instance();
  void seedFromClock();
  void fixSeed(std::uint64_t seed);
  // A uniform real u with 0 <= u < 1.
  double uniform();
  // A uniform whole number from lo to hi inclusive.
  int between(int lo, int hi);

 private:
  std::mt19937_64 engine_{12345};
  bool fixed_ = false;
};

}  // namespace velmaro
