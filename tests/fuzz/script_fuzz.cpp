// The scenario script reader and the check of its lines against the verb
// table, on any bytes, with no verb played:
//  - reading ends in lines or in an error naming the line of an open quote;
//  - every line has words, and lines come in the order of the file;
//  - before and after start, each line is refused with a reason or accepted
//    by a verb whose name it starts with, with as many words as the verb
//    takes, at a point of the script where the verb may come;
//  - a line written back as the player quotes words reads as the same words.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "support.h"
#include "tools/scenario/helpers.h"
#include "tools/scenario/script.h"
#include "tools/scenario/verbs.h"

namespace {

using scenario::Line;
using scenario::Verb;
using scenario::When;

void checkAccepted(const Line& line, const Verb& v, bool started) {
  const auto& w = line.words;
  const std::string name(v.name);
  const auto blank = name.find(' ');
  std::size_t nameWords = 1;
  if (blank == std::string::npos) {
    fuzzing::require(w[0] == name, "an accepted line starts with its verb");
  } else {
    fuzzing::require(w.size() > 1 && w[0] == name.substr(0, blank) && w[1] == name.substr(blank + 1),
                     "an accepted line starts with both words of its verb");
    nameWords = 2;
  }
  const std::size_t given = w.size() - nameWords;
  fuzzing::require(given >= v.fewest && given <= v.most, "an accepted line has the words its verb takes");
  fuzzing::require(v.when != (started ? When::BeforeStart : When::AfterStart),
                   "an accepted line comes where its verb may");
  fuzzing::require(v.handler != nullptr, "an accepted verb has a routine");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<Line> lines;
  try {
    lines = scenario::parseScript(text);
  } catch (const std::runtime_error& e) {
    fuzzing::require(std::string(e.what()).starts_with("line "), "a reading error names its line");
    return 0;
  }
  int previous = 0;
  for (const Line& line : lines) {
    fuzzing::require(!line.words.empty(), "a line has words");
    fuzzing::require(line.number > previous, "lines come in the file's order");
    previous = line.number;
    for (bool started : {false, true}) {
      const auto verb = scenario::verbFor(line, started);
      if (verb) checkAccepted(line, *verb.value, started);
      else fuzzing::require(!verb.status.error().empty(), "a refused line says why");
    }
    std::string written;
    for (const std::string& word : line.words)
      written += (written.empty() ? "" : " ") + scenario::quote(word);
    const auto again = scenario::parseScript(written);
    fuzzing::require(again.size() == 1 && again[0].words == line.words, "a quoted line reads as its words");
  }
  return 0;
}
