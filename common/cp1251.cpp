/*
 * Converts text between UTF-8 and Windows-1251 and finds the first character that has no
 * Windows-1251 form. Going in, decodeAt takes one character at a time from the UTF-8 and
 * codePointTo1251 looks for its byte. Going out, bytes become code points by arithmetic or through
 * kHigh, and appendUtf8 encodes them. No state is kept between calls, and unusable input yields a
 * substitute character rather than an error.
 */
#include "cp1251.h"

#include <array>

namespace velmaro {
namespace {

// Unicode code points of the bytes 0x80..0xFF; 0 marks the unassigned 0x98.
constexpr std::array<char32_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char fromCodePoint(char32_t cp) {
  const int code = codePointTo1251(cp);
  return code < 0 ? '?' : static_cast<char>(code);
}

// The size of the code point decides the number of bytes. Ж (0x0416) takes two: 0xC0 | 0x10 =
// 0xD0, then 0x80 | 0x16 = 0x96.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string utf8Of(char32_t cp) {
  std::string out;
  if (cp != 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) appendUtf8(out, cp);
  return out;
}

int codePointTo1251(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  // The letters А..я are 64 consecutive codes in both sets, so an offset is enough: Ж is 0xC0 + 6
  // = 0xC6.
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(0xC0 + (cp - 0x0410));
  // Only the first 64 entries of kHigh are filled, for bytes 0x80..0xBF; the rest are zero because
  // the letters are computed. For ё (0x0451) the match is at index 56, which gives 184.
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == cp && cp != 0) return static_cast<int>(0x80 + i);
  return -1;
}

namespace {
// The character that starts at utf8[i] and how many bytes it takes; a byte
// that starts no well-formed sequence is one byte of no character.
struct Decoded {
  char32_t cp = 0;
  std::size_t size = 1;
  bool ok = false;
};

Decoded decodeAt(std::string_view utf8, std::size_t i) {
  auto b = static_cast<unsigned char>(utf8[i]);
  // The leading bits tell how many continuation bytes follow: 110 means one, 1110 two, 11110
  // three. A stray continuation byte gives -1.
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  // Strips the length bits from the first byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
  // three further bytes.
  char32_t cp = extra <= 0 ? b : b & (0x3F >> extra);
  bool ok = extra >= 0 && i + extra < utf8.size();
  for (int k = 1; ok && k <= extra; ++k) {
    auto c = static_cast<unsigned char>(utf8[i + k]);
    ok = (c & 0xC0) == 0x80;
    cp = (cp << 6) | (c & 0x3F);
  }
  // The default result has size 1, so callers always advance and try again at the very next byte.
  if (!ok) return {};
  return {cp, static_cast<std::size_t>(extra) + 1, true};
}
}  // namespace

std::string toCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const Decoded d = decodeAt(utf8, i);
    out += d.ok ? fromCodePoint(d.cp) : '?';
    i += d.size;
  }
  return out;
}

std::optional<MissingCharacter> firstWithout1251(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const Decoded d = decodeAt(utf8, i);
    if (!d.ok) return MissingCharacter{0xFFFD, i};
    if (codePointTo1251(d.cp) < 0) return MissingCharacter{d.cp, i};
    i += d.size;
  }
  return std::nullopt;
}

std::string toUtf8(std::string_view cp1251) {
  std::string out;
  // Two bytes per character suit Cyrillic text; three-byte characters such as № may make the
  // string grow.
  out.reserve(cp1251.size() * 2);
  for (char ch : cp1251) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) out += ch;
    else if (b >= 0xC0) appendUtf8(out, 0x0410 + (b - 0xC0));
    else appendUtf8(out, kHigh[b - 0x80] ? kHigh[b - 0x80] : 0xFFFD);
  }
  return out;
}

std::string upper1251(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    auto b = static_cast<unsigned char>(ch);
    // In both alphabets the capital lies 32 below the small letter: ж 0xE6 becomes Ж 0xC6.
    if (b >= 'a' && b <= 'z') ch = static_cast<char>(b - 32);
    else if (b >= 0xE0) ch = static_cast<char>(b - 32);
  }
  return out;
}

}  // namespace velmaro
