#pragma once
// A scenario script: one command a line, words separated by blanks, a word
// with blanks in double quotes (\" \\ and \n inside), "#" starting a comment.
#include <string>
#include <vector>

namespace scenario {

struct Line {
  int number = 0;  // 1-based line of the file
  std::vector<std::string> words;
  // The included file the line comes from (empty: the script itself), and
  // how deep the includes it came through are nested.
  std::string file;
  int depth = 0;
};

// Splits a script's text into its command lines (blank and comment lines
// dropped). Throws std::runtime_error naming the line for an unclosed quote.
std::vector<Line> parseScript(const std::string& text);

}  // namespace scenario
