/*
 * Tells whether bytes are UTF-8 or Windows-1251 and brings the UTF-8 ones to Windows-1251. One
 * decoder serves both the well-formedness check and the conversion, so the two agree on what
 * counts as a character. The encoding is settled once for the whole input, not line by line. The
 * first character with no Windows-1251 form stops the conversion, and its line and code travel up
 * into a failure that names the file.
 */
#include "common/textinput.h"

#include <cstdio>

#include "common/cp1251.h"
#include "common/textfile.h"

namespace velmaro {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Decodes the UTF-8 sequence at `i`: its code point and length, or length 0
// when the bytes there are not a well-formed sequence.
struct Sequence {
  char32_t cp = 0;
  std::size_t length = 0;
};

Sequence decodeAt(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return {b0, 1};
  std::size_t length;
  char32_t cp;
  // The smallest code point that needs this many bytes; a smaller result is an overlong form. E0
  // 80 80 decodes to 0, which is under 0x800, and is refused.
  char32_t least;
  // C0 and C1 could only begin overlong two-byte forms, so leads start at C2; a lead above F4
  // would pass U+10FFFF.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, cp = b0 & 0x1F, least = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, cp = b0 & 0x0F, least = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, cp = b0 & 0x07, least = 0x10000;
  } else {
    return {};
  }
  // A sequence cut short by the end of the bytes is malformed; this test also keeps the loop below
  // inside `s`.
  if (i + length > s.size()) return {};
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return {};
    // Each continuation byte adds six bits: for D0 9F the lead gives 0x10, then 0x10 << 6 | 0x1F =
    // 0x41F, the letter П.
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, length};
}

}  // namespace

bool isWellFormedUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const Sequence seq = decodeAt(bytes, i);
    if (seq.length == 0) return false;
    i += seq.length;
  }
  return true;
}

TextEncoding detectEncoding(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) return TextEncoding::Utf8;
  bool high = false;
  for (char c : bytes)
    if (static_cast<unsigned char>(c) > 127) {
      high = true;
      break;
    }
  // Pure ASCII counts as Cp1251, so it is handed on without decoding.
  return high && isWellFormedUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp1251;
}

TextConversion toWindows1251(std::string_view bytes) {
  TextConversion out;
  if (detectEncoding(bytes) == TextEncoding::Cp1251) {
    out.text.assign(bytes);
    return out;
  }
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  out.text.reserve(bytes.size());
  int line = 1;
  for (std::size_t i = 0; i < bytes.size();) {
    Sequence seq = decodeAt(bytes, i);
    // Only a file with a mark can be malformed here: its broken bytes have
    // no character to stand for, so they stop the reading like one.
    if (seq.length == 0) seq = {0xFFFD, 1};
    const int code = codePointTo1251(seq.cp);
    if (code < 0) {
      out.ok = false;
      out.line = line;
      out.character = seq.cp;
      out.text.clear();
      return out;
    }
    // Counted only after the character has converted, so a failure reports the line the character
    // stands on.
    if (seq.cp == '\n') ++line;
    out.text += static_cast<char>(code);
    i += seq.length;
  }
  return out;
}

std::string unconvertibleMessage(const std::filesystem::path& file, int line, char32_t character) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  return "В файле "_w + pathTo1251(file) + " в строке "_w + std::to_string(line) + " есть знак "_w + code +
         ", которого нет в кодировке Windows-1251. Замените его или сохраните файл в кодировке Windows-1251."_w;
}

Result<std::string> textTo1251(std::string_view bytes, const std::filesystem::path& file) {
  Result<std::string> result;
  TextConversion converted = toWindows1251(bytes);
  if (!converted.ok) {
    result.status = Status::failure(unconvertibleMessage(file, converted.line, converted.character));
    return result;
  }
  result.value = std::move(converted.text);
  return result;
}

Status linesTo1251(std::vector<std::string>& lines, const std::filesystem::path& file) {
  // Lines joined with CR LF split back into the same lines, a lone CR at a
  // line's end included.
  const std::string joined = joinLines(lines);
  if (detectEncoding(joined) == TextEncoding::Cp1251) return {};
  // Each line adds one LF to the joined text, so the line number in a failure is the place in
  // `lines` plus one, provided no line holds an LF itself.
  auto text = textTo1251(joined, file);
  if (!text) return text.status;
  lines = splitLines(text.value);
  return {};
}

Result<std::string> readTextFile(const std::filesystem::path& path) {
  auto bytes = readFileBytes(path);
  if (!bytes) return bytes;
  return textTo1251(bytes.value, path);
}

}  // namespace velmaro
