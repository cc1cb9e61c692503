#include "ui/qt/font_warmup.h"

#include <fontconfig/fontconfig.h>
#include <locale.h>

#include <QFontDatabase>
#include <QGuiApplication>

namespace ui::qt {

// Both are safe from any thread: fontconfig sets its configuration up once
// for the process, and Qt's font database is filled under its own lock.
// The thread reads in a C locale of its own: the application sets the
// process's locale meanwhile, which no other thread may be reading.
FontWarmUp::FontWarmUp() {
  if (QGuiApplication::instance()) next_ = Next::ListQtFonts;
  thread_ = std::thread([this] {
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (c) uselocale(c);
    FcInit();
    if (c) {
      uselocale(LC_GLOBAL_LOCALE);
      freelocale(c);
    }
    std::unique_lock lock(mutex_);
    fontconfigReady_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return next_ != Next::Wait; });
    if (next_ != Next::ListQtFonts) return;
    lock.unlock();
    QFontDatabase::families();
  });
}

FontWarmUp::~FontWarmUp() { wait(); }

void FontWarmUp::tell(Next next) {
  {
    std::lock_guard lock(mutex_);
    if (next_ == Next::Wait) next_ = next;
  }
  changed_.notify_all();
}

void FontWarmUp::applicationMade() { tell(Next::ListQtFonts); }

void FontWarmUp::waitForFontconfig() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return fontconfigReady_; });
}

void FontWarmUp::wait() {
  if (!thread_.joinable()) return;
  tell(Next::Stop);
  thread_.join();
}

}  // namespace ui::qt
