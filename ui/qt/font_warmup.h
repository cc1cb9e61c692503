#pragma once
// The first font a program asks for costs several milliseconds before any
// text can be laid out: fontconfig reads its configuration (some fifty
// files of rules) and its caches, and Qt lists every installed font. A
// warm-up does both on a thread of its own while the program starts, so
// the first window finds them ready.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace ui::qt {

class FontWarmUp {
 public:
  // Starts with fontconfig; Qt's list follows when a Qt application exists
  // (at once, or once applicationMade() says so).
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // The Qt application now exists: Qt's fonts may be listed.
  void applicationMade();
  // Waits until fontconfig is ready. Qt's list may still be under way: the
  // first font the program asks for waits for it (Qt fills its list under a
  // lock), so nothing is read twice.
  void waitForFontconfig();
  // Waits until the warm-up is over; Qt's fonts are not listed if the
  // application was not made by then.
  void wait();

 private:
  enum class Next { Wait, ListQtFonts, Stop };
  void tell(Next next);

  std::mutex mutex_;
  std::condition_variable changed_;
  Next next_ = Next::Wait;
  bool fontconfigReady_ = false;
  std::thread thread_;
};

}  // namespace ui::qt
