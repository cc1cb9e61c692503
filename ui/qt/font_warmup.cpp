#include "ui/qt/font_warmup.h"

#include <fontconfig/fontconfig.h>

namespace ui::qt {

// Fontconfig sets its configuration up once for the process, safely from any
// thread: should Qt ask for a font before the warm-up is over, both read it
// and one of the two copies is dropped.
FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() { wait(); }

void FontWarmUp::wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace ui::qt
