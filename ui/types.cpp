/*
 * Formats a colour as text, two uppercase hexadecimal digits per channel.
 */
#include "ui/types.h"

#include <cstdio>

namespace ui {

std::string Color::hex() const {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", r, g, b);
  return buf;
}

}  // namespace ui
