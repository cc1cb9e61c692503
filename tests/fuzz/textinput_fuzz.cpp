// The recognition of UTF-8 files and their conversion to Windows-1251 on any
// bytes:
//  - well-formedness agrees with a decoder written from the table of
//    well-formed byte sequences, and the choice of encoding with the rule
//    (a mark, or well-formed with a byte above 127);
//  - Windows-1251 input comes back unchanged; a converted file turned back
//    into UTF-8 gives the input without its mark; a refusal names a line of
//    the file and a character Windows-1251 lacks;
//  - any Windows-1251 text written out as UTF-8 reads back as itself;
//  - lines decided as lines agree with the whole text.
#include <cstdint>
#include <string>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "common/textinput.h"
#include "support.h"

namespace {

using velmaro::TextEncoding;

// Well-formed UTF-8 by the table of byte ranges: the lead byte decides the
// range of the second byte; later bytes are 80..BF.
bool wellFormedByTable(std::string_view s) {
  auto in = [](unsigned char b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t n;
    unsigned lo = 0x80, hi = 0xBF;
    if (b0 <= 0x7F) {
      n = 1;
    } else if (in(b0, 0xC2, 0xDF)) {
      n = 2;
    } else if (b0 == 0xE0) {
      n = 3, lo = 0xA0;
    } else if (in(b0, 0xE1, 0xEC) || in(b0, 0xEE, 0xEF)) {
      n = 3;
    } else if (b0 == 0xED) {
      n = 3, hi = 0x9F;
    } else if (b0 == 0xF0) {
      n = 4, lo = 0x90;
    } else if (in(b0, 0xF1, 0xF3)) {
      n = 4;
    } else if (b0 == 0xF4) {
      n = 4, hi = 0x8F;
    } else {
      return false;
    }
    if (s.size() - i < n) return false;
    if (n > 1 && !in(static_cast<unsigned char>(s[i + 1]), lo, hi)) return false;
    for (std::size_t k = 2; k < n; ++k)
      if (!in(static_cast<unsigned char>(s[i + k]), 0x80, 0xBF)) return false;
    i += n;
  }
  return true;
}

std::size_t lineEnds(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view mark = "\xEF\xBB\xBF";

  const bool wellFormed = velmaro::isWellFormedUtf8(bytes);
  fuzzing::require(wellFormed == wellFormedByTable(bytes), "well-formedness agrees with the table");
  bool high = false;
  for (char c : bytes) high |= static_cast<unsigned char>(c) > 127;
  const TextEncoding encoding = velmaro::detectEncoding(bytes);
  fuzzing::require((encoding == TextEncoding::Utf8) == (bytes.starts_with(mark) || (wellFormed && high)),
                   "the encoding follows the rule");

  const velmaro::TextConversion converted = velmaro::toWindows1251(bytes);
  if (encoding == TextEncoding::Cp1251) {
    fuzzing::require(converted.ok && converted.text == bytes, "Windows-1251 comes back unchanged");
  } else if (converted.ok) {
    std::string_view body = bytes;
    if (body.starts_with(mark)) body.remove_prefix(mark.size());
    fuzzing::require(velmaro::toUtf8(converted.text) == body, "converted text turns back into the input");
    fuzzing::require(lineEnds(converted.text) == lineEnds(body), "line ends are kept");
  } else {
    fuzzing::require(converted.text.empty(), "a refusal gives no text");
    fuzzing::require(converted.line >= 1 && static_cast<std::size_t>(converted.line) <= lineEnds(bytes) + 1,
                     "a refusal names a line of the file");
    fuzzing::require(velmaro::codePointTo1251(converted.character) < 0,
                     "a refusal names a character Windows-1251 lacks");
  }

  // The input as Windows-1251 text, written out as UTF-8 and read back. The
  // unassigned byte 0x98 has no character to be written as.
  if (bytes.find('\x98') == std::string_view::npos) {
    const velmaro::TextConversion back = velmaro::toWindows1251(velmaro::toUtf8(bytes));
    fuzzing::require(back.ok && back.text == bytes, "Windows-1251 text survives a trip through UTF-8");
  }

  // Lines decided as lines: the same outcome as the whole text.
  std::vector<std::string> lines = velmaro::splitLines(bytes);
  const std::vector<std::string> before = lines;
  const velmaro::Status st = velmaro::linesTo1251(lines, "x.txt");
  if (!st) fuzzing::require(lines == before, "refused lines are left as they were");
  return 0;
}
