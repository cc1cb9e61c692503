#pragma once
// Windows-1251 text. Inside the suite every text is a std::string of
// Windows-1251 bytes, exactly as the files hold it; UTF-8 exists only at the
// edges (the Qt backend, file names handed to the OS, scenario scripts).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmaro {

// UTF-8 to Windows-1251; a character Windows-1251 lacks becomes "?", and so
// does every byte of a malformed UTF-8 sequence.
std::string toCp1251(std::string_view utf8);

// A character of UTF-8 text that Windows-1251 has no form for, and the
// byte at which it starts.
struct MissingCharacter {
  char32_t character = 0;
  std::size_t offset = 0;
};
// The first such character, nothing when every character has a form. A
// byte that starts no well-formed UTF-8 sequence counts as one, U+FFFD.
std::optional<MissingCharacter> firstWithout1251(std::string_view utf8);

// The Windows-1251 byte (0..255) of a Unicode character, or -1 when
// Windows-1251 has no form for it.
int codePointTo1251(char32_t cp);

// A Unicode character as UTF-8; empty for NUL, a surrogate half or a code
// beyond U+10FFFF.
std::string utf8Of(char32_t cp);

// Windows-1251 to UTF-8 (the one unassigned code, 0x98, becomes U+FFFD).
std::string toUtf8(std::string_view cp1251);

// Upper-casing of Windows-1251 text: Latin a-z and Cyrillic а-я only
// (ё, і, ў and the rest stay as they are).
std::string upper1251(std::string_view text);

inline namespace literals {
// A Russian literal of the source (UTF-8) as Windows-1251: "Начать тест"_w.
inline std::string operator""_w(const char* s, std::size_t n) { return toCp1251({s, n}); }
}  // namespace literals

}  // namespace velmaro
