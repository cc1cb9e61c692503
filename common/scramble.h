#pragma once
// The scrambling substitution of ".dat" test files: every byte from 32 to
// 255 moves `kScrambleOffset` places on within 32..255, wrapping round from
// the top to the bottom; bytes below 32 (tab, CR, LF) stay as they are. The
// offset is one constant for every program that reads or writes scrambled
// tests, so files made by one open in all the others.
#include <string>
#include <string_view>

namespace velmaro {

inline constexpr int kScrambleOffset = 37;

constexpr unsigned char scrambleByte(unsigned char b) {
  return b < 32 ? b : static_cast<unsigned char>(32 + (b - 32 + kScrambleOffset) % 224);
}
constexpr unsigned char unscrambleByte(unsigned char b) {
  return b < 32 ? b : static_cast<unsigned char>(32 + (b - 32 + 224 - kScrambleOffset) % 224);
}

// One line scrambled (the encoder of the encode command and the Monitor).
std::string koderstr(std::string_view line);
// One scrambled line decoded; the inverse of `koderstr`.
std::string dekoderstr(std::string_view line);

}  // namespace velmaro
