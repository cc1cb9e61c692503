/*
 * Quotes text for messages, parses whole-word integers and reads files in binary.
 */
#include "tools/scenario/helpers.h"

#include <fstream>
#include <sstream>

namespace scenario {

std::string quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '"' || c == '\\') out += std::string("\\") + c;
    else out += c;
  }
  return out + "\"";
}

int toInt(const std::string& word, bool& ok) {
  try {
    std::size_t used = 0;
    int v = std::stoi(word, &used);
    // "12x" uses 2 of 3 characters, so `ok` is false although 12 is returned.
    ok = used == word.size();
    return v;
  } catch (...) {
    ok = false;
    return 0;
  }
}

std::string readAll(const std::filesystem::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  // Settled by the opening alone: an empty file gives "" with `ok` true.
  ok = static_cast<bool>(in);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace scenario
