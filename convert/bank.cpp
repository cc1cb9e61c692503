/*
 * Text helpers for question banks: they trim and flatten texts, word a finding about a skipped
 * question and translate between a title and a category path. Findings are built in steps: the
 * text is made one line, its start is quoted, then the reason is added.
 */
#include "convert/bank.h"

#include <algorithm>
#include <vector>

namespace convert {

namespace {

// Bytes above 127 are never blanks here, so trimming cannot cut into a UTF-8 character.
bool blank(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The length of the UTF-8 character that begins with `lead`.
std::size_t charLength(unsigned char lead) {
  // A stray continuation byte counts as one character, so a caller stepping by this length always
  // moves on.
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

}  // namespace

std::string quoteStart(const std::string& text) {
  constexpr std::size_t kShown = 50;
  std::string out;
  std::size_t shown = 0;
  for (std::size_t i = 0; i < text.size();) {
    // Tested before the next character is taken, so a text of exactly 50 characters gets no
    // ellipsis. Characters are counted, not bytes: 50 Cyrillic letters are 100 bytes.
    if (shown == kShown) {
      out += "…";
      break;
    }
    // The lead byte may promise more bytes than the text has left.
    const std::size_t n = std::min(charLength(static_cast<unsigned char>(text[i])), text.size() - i);
    const unsigned char c = static_cast<unsigned char>(text[i]);
    out += c < 32 || c == 127 ? std::string(" ") : text.substr(i, n);
    i += n;
    ++shown;
  }
  return "«" + out + "»";
}

void skip(Bank& bank, int line, const std::string& text, const std::string& reason) {
  const std::string t = oneLine(text);
  bank.findings.push_back(
      {line, (t.empty() ? std::string("вопрос") : "вопрос " + quoteStart(t)) + ": " + reason});
}

std::string trim(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && blank(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && blank(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

std::string oneLine(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  // `<=` lets the last pass begin at the very end, where `substr` is still valid and gives an
  // empty piece. CR LF also yields an empty piece between its two bytes, and both are dropped.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string piece = trim(text.substr(start, end - start));
    if (!piece.empty()) out += (out.empty() ? "" : " ") + piece;
    start = end + 1;
  }
  return out;
}

std::string categoryName(const std::string& path) {
  std::vector<std::string> parts{""};
  for (std::size_t i = 0; i < path.size(); ++i) {
    // The doubled slash is tested first, so "top/A//B" splits into "top" and "A/B".
    if (path[i] == '/' && i + 1 < path.size() && path[i + 1] == '/') {
      parts.back() += '/';
      ++i;
    } else if (path[i] == '/') {
      parts.emplace_back();
    } else {
      parts.back() += path[i];
    }
  }
  while (!parts.empty() && trim(parts.back()).empty()) parts.pop_back();
  // Blank names at the end were dropped above, so "top/Физика/" gives "Физика"; a path of nothing
  // but blank names gives "".
  return parts.empty() ? std::string() : trim(parts.back());
}

std::string categoryPath(const std::string& title) {
  std::string path = "$course$/top/";
  for (char c : title) path += c == '/' ? std::string("//") : std::string(1, c);
  return path;
}

}  // namespace convert
