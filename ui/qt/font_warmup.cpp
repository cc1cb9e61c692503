#include "ui/qt/font_warmup.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QGuiApplication>

namespace ui::qt {

// Both are safe from any thread: fontconfig sets its configuration up once
// for the process (should the program ask for a font meanwhile, both read
// it and one copy is dropped), and Qt's font database is filled under its
// own lock (the program's first font waits for it).
FontWarmUp::FontWarmUp()
    : thread_([listQtFonts = QGuiApplication::instance() != nullptr] {
        FcInit();
        if (listQtFonts) QFontDatabase::families();
      }) {}

FontWarmUp::~FontWarmUp() { wait(); }

void FontWarmUp::wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace ui::qt
