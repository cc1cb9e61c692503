#pragma once
// Bounded-memory checks: how far the resident memory of this process rose
// above where it stood while a piece of work ran. The peak ("high-water
// mark") is first reset to the present size, so what earlier tests took
// does not hide what this one takes.
#include <cstdio>
#include <fstream>
#include <string>

namespace velmaro::testing {

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when missing.
inline long statusKiB(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

// Runs `work` and returns how many KiB the peak resident memory rose above
// the size at the start; prints it with `what`.
template <class Work>
long peakGrowthKiB(const char* what, Work&& work) {
  { std::ofstream("/proc/self/clear_refs") << "5"; }  // the peak := the present size
  const long before = statusKiB("VmRSS");
  work();
  const long grown = statusKiB("VmHWM") - before;
  std::printf("%s: peak memory grew by %ld KiB\n", what, grown);
  return grown;
}

}  // namespace velmaro::testing
