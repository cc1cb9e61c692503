#pragma once
// The first font a program asks for costs several milliseconds before any
// text can be laid out: fontconfig reads its configuration (some fifty
// files of rules) and its caches, and Qt lists every installed font. A
// warm-up does both on a thread of its own while the program starts, so
// the first window finds them ready.
#include <thread>

namespace ui::qt {

class FontWarmUp {
 public:
  // Lists Qt's fonts too when a Qt application exists.
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // Waits until the warm-up is over (at once when it is).
  void wait();

 private:
  std::thread thread_;
};

}  // namespace ui::qt
