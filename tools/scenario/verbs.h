#pragma once
// The verbs of the scenario language, as one table: each verb's words, the
// routine of the player that does it, when a script may use it and what it
// means. The player plays a line only after the table has accepted it, and
// `velmaro-scenario --help` prints the same table, so the language has one
// description.
#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "tools/scenario/script.h"

namespace scenario {

class Player;

// When a verb may come: while the script sets the stage, once the program
// runs, or both.
enum class When { BeforeStart, AfterStart, Anytime };

// The words after the verb's name have no upper limit.
inline constexpr std::size_t kAnyCount = static_cast<std::size_t>(-1);

struct Verb {
  // One word, or two for a verb with kinds ("dialog choose"); a line starts
  // with all of them.
  std::string_view name;
  // How many words follow the name, at least and at most.
  std::size_t fewest;
  std::size_t most;
  // The whole line as a script writes it, names of the words in capitals.
  std::string_view usage;
  // What the player does for the line; it gets all the line's words, the
  // name's included.
  void (Player::*handler)(const std::vector<std::string>& words);
  When when;
  // One line for --help and the documentation.
  std::string_view help;
};

// Every verb, in the order help lists them.
std::span<const Verb> verbs();

// The verb a line asks for, once its words fit that verb and the verb may
// come at this point of the script (`started`: a program runs). Otherwise
// the failure says why, in the words of a usage error ("usage: close
// [FORM]"), without the line's place, which the caller adds.
velmaro::Result<const Verb*> verbFor(const Line& line, bool started);

// The program's own usage and every verb with its help line, as --help
// prints them.
void printHelp(std::ostream& out);
// The verbs as the Markdown list that docs/scenarios.md carries.
void printVerbsMarkdown(std::ostream& out);

}  // namespace scenario
