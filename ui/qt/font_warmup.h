#pragma once
// Fontconfig reads its configuration (some fifty files of rules) and its
// font caches the first time any font is asked for: several milliseconds
// spent before the first text of a window can be laid out. A warm-up reads
// them on a thread of its own while the application and the program start,
// so the first window finds them ready.
#include <thread>

namespace ui::qt {

class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // Waits until fontconfig is ready (at once when it already is).
  void wait();

 private:
  std::thread thread_;
};

}  // namespace ui::qt
