/*
 * Cuts a script into numbered lines and each line into words in a single forward pass; file and
 * depth are left empty and 0, for `include` to fill in.
 */
#include "tools/scenario/script.h"

#include <stdexcept>

namespace scenario {

std::vector<Line> parseScript(const std::string& text) {
  std::vector<Line> lines;
  int number = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Line line{number, {}, {}, 0};
    std::size_t i = 0;
    while (i < raw.size()) {
      if (raw[i] == ' ' || raw[i] == '\t') {
        ++i;
        continue;
      }
      // Only a # where the first word would begin starts a comment: `mkdir a #b` keeps `#b` as a
      // word.
      if (line.words.empty() && raw[i] == '#') break;
      std::string word;
      if (raw[i] == '"') {
        ++i;
        bool closed = false;
        while (i < raw.size()) {
          char c = raw[i++];
          if (c == '"') {
            closed = true;
            break;
          }
          if (c == '\\' && i < raw.size()) {
            char e = raw[i++];
            word += e == 'n' ? '\n' : e == 't' ? '\t' : e;
          } else {
            word += c;
          }
        }
        if (!closed) throw std::runtime_error("line " + std::to_string(number) + ": unclosed quote");
      } else {
        while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t') word += raw[i++];
      }
      // Pushed even when empty, so "" counts as a word; a closing quote ends its word with no
      // blank needed.
      line.words.push_back(word);
    }
    if (!line.words.empty()) lines.push_back(std::move(line));
    if (end == text.size()) break;
  }
  return lines;
}

}  // namespace scenario
