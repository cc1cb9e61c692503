/*
 * Applies the header's byte substitution to whole lines, keeping their length.
 */
#include "common/scramble.h"

namespace velmaro {

std::string koderstr(std::string_view line) {
  std::string out(line);
  // Without the unsigned cast, bytes from 128 up could turn negative. Byte 250 wraps round to 63.
  for (char& c : out) c = static_cast<char>(scrambleByte(static_cast<unsigned char>(c)));
  return out;
}

std::string dekoderstr(std::string_view line) {
  std::string out(line);
  for (char& c : out) c = static_cast<char>(unscrambleByte(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace velmaro
