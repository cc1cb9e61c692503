#pragma once
// Plain values shared by every control: colours, fonts, cursors.
#include <cstdint>
#include <string>

namespace ui {

// A text of the window layer: Windows-1251 bytes, as the programs hold it.
using Text = std::string;

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  // A Windows colour value: 0x00BBGGRR.
  static constexpr Color fromWin(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
            static_cast<std::uint8_t>((v >> 16) & 0xFF)};
  }
  static constexpr Color rgb(int r, int g, int b) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
  }
  // "#RRGGBB"
  std::string hex() const;
  bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color black = Color::rgb(0, 0, 0);
inline constexpr Color white = Color::rgb(255, 255, 255);
inline constexpr Color red = Color::rgb(255, 0, 0);
inline constexpr Color navy = Color::rgb(0, 0, 128);
inline constexpr Color yellow = Color::rgb(255, 255, 0);
inline constexpr Color btnFace = Color::rgb(212, 208, 200);
inline constexpr Color window = Color::rgb(255, 255, 255);
}  // namespace colors

struct Font {
  // Font names as the Windows version named them ("MS Sans Serif", "Times
  // New Roman"); the Qt backend maps them to metric-compatible free fonts.
  std::string name = "MS Sans Serif";
  // Negative: character height in pixels; positive: cell height, as Windows.
  int height = -11;
  Color color = colors::black;
  bool bold = false;
  bool italic = false;
  bool operator==(const Font&) const = default;
};

// Wait: the busy (hourglass) cursor shown while a long operation runs.
enum class Cursor { Default, Hand, Wait };

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

}  // namespace ui
