#pragma once
// Text files as teachers write them. The suite's files are Windows-1251, but
// a file saved by a Linux editor (gedit, Kate, nano) is UTF-8, often without
// a byte-order mark. Such a file is recognised and converted to Windows-1251
// as it is read; the suite still writes Windows-1251 only.
//
// A file is taken as UTF-8 when it begins with the mark EF BB BF, or when it
// is well-formed UTF-8 and holds at least one byte above 127. Russian text in
// Windows-1251 is practically never well-formed UTF-8 (a capital letter
// C0..DF followed by a byte 80..BF would be needed on every such letter), and
// a pure ASCII file reads the same either way.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace velmaro {

enum class TextEncoding { Cp1251, Utf8 };

// Which of the two the bytes are, by the rule above.
TextEncoding detectEncoding(std::string_view bytes);

// True when `bytes` is well-formed UTF-8: shortest forms only, no surrogate
// halves, nothing above U+10FFFF.
bool isWellFormedUtf8(std::string_view bytes);

struct TextConversion {
  std::string text;  // Windows-1251, the mark removed
  bool ok = true;
  // When a character has no Windows-1251 form: its line (from 1) and code.
  int line = 0;
  char32_t character = 0;
};

// The bytes as Windows-1251: returned unchanged when they already are, else
// converted from UTF-8. Line ends are kept as they are.
TextConversion toWindows1251(std::string_view bytes);

// The conversion of a whole file's bytes, with the message that names `file`
// and the line when a character has no Windows-1251 form.
Result<std::string> textTo1251(std::string_view bytes, const std::filesystem::path& file);

// The message for such a character: "В файле ... в строке N есть знак
// U+XXXX, которого нет в кодировке Windows-1251".
std::string unconvertibleMessage(const std::filesystem::path& file, int line, char32_t character);

// The same for a file already cut into lines (a reader that must undo the
// scrambling first decides on the lines as decoded). Lines keep their
// number; on failure they are left as they were.
Status linesTo1251(std::vector<std::string>& lines, const std::filesystem::path& file);

// readFileBytes followed by textTo1251: every reader of test files,
// config.cfg and uchzap.adm goes through here.
Result<std::string> readTextFile(const std::filesystem::path& path);

}  // namespace velmaro
