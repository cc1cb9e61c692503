// velmaro-scenario --help: the program's usage and the verb table, as text
// for a terminal and as the Markdown list of docs/scenarios.md.
#include <ostream>

#include "tools/scenario/verbs.h"

namespace scenario {

namespace {

// Pairs a stage of the script with its heading; both printers pick their verbs by it.
struct Section {
  When when;
  const char* title;
};

// The order here is the order of the printed sections. A verb whose `when` has no row here would
// appear in neither list.
constexpr Section kSections[] = {
    {When::BeforeStart, "Before start"},
    {When::Anytime, "Before or after start"},
    {When::AfterStart, "After start"},
};

}  // namespace

// The fixed usage text comes first, then the verb table is walked once per section, so verbs keep
// their table order within each.
void printHelp(std::ostream& out) {
  out << "usage: velmaro-scenario [--home DIR] SCRIPT\n"
         "       velmaro-scenario --help [--markdown]\n"
         "       velmaro-scenario --version\n"
         "Plays a scenario script against one program of the suite on the headless\n"
         "backend: 0 when every line ran and every check held, 1 with the failing\n"
         "line, 2 for a wrong call or a script that cannot be read or split into\n"
         "lines. With --home, DIR is emptied and becomes the home folder first.\n"
         "--markdown prints the verbs as docs/scenarios.md lists them.\n"
         "\n"
         "A line is a verb and its words; a word with blanks is written in double\n"
         "quotes, # starts a comment line, relative paths are taken from the\n"
         "script's folder and ~ is the home folder.\n";
  for (const Section& s : kSections) {
    out << "\n" << s.title << ":\n";
    for (const Verb& v : verbs())
      if (v.when == s.when) out << "  " << v.usage << "\n      " << v.help << "\n";
  }
}

// Adds the full stop after each help text itself, so a text in the table that ended with one would
// show two.
void printVerbsMarkdown(std::ostream& out) {
  bool first = true;
  for (const Section& s : kSections) {
    // The blank line goes between sections only, so the output starts directly with a heading.
    out << (first ? "" : "\n") << "### " << s.title << "\n\n";
    first = false;
    for (const Verb& v : verbs())
      if (v.when == s.when) out << "- `" << v.usage << "`: " << v.help << ".\n";
  }
}

}  // namespace scenario
