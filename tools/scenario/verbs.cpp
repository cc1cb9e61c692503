/*
 * Holds the scenario language as rows of data and decides whether a line may be played. verbFor
 * matches a line's first word against the rows, settles whether the verb may come at this point of
 * the script, then looks at its kind, then at the number of words, and hands back either the
 * matching row or a refusal worded for the script's writer. Player::perform asks it before each
 * line, turns a refusal into a failure of the script, and otherwise calls the row's handler with
 * all the line's words.
 */
#include "tools/scenario/verbs.h"

#include "tools/scenario/player.h"

namespace scenario {

namespace {

// The verb's first word, and its kind where it has one ("dialog choose").
std::string_view firstWord(std::string_view name) { return name.substr(0, name.find(' ')); }
// Empty for a one-word name, which verbFor takes to mean that the first word alone settles the
// row; "dialog choose" gives "choose".
std::string_view kindWord(std::string_view name) {
  const auto blank = name.find(' ');
  return blank == std::string_view::npos ? std::string_view() : name.substr(blank + 1);
}

// "a, b and c"
std::string listed(const std::vector<std::string_view>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return out;
}

// The null value goes with a failed status, so a caller has to test the result before it uses the
// row, as Player::perform does.
velmaro::Result<const Verb*> refused(std::string why) {
  return {nullptr, velmaro::Status::failure(std::move(why))};
}

}  // namespace

// Player names this function a friend, which is what lets the table take the addresses of its
// private handlers.
std::span<const Verb> verbs() {
  using P = Player;
  using enum When;
  // Static, because verbFor returns pointers into the table and the player keeps one in verb_
  // while a line is played. Rows that share a first word need the same When, as verbFor reads the
  // timing from the first of them.
  static const Verb table[] = {
      // Setting the stage.
      {"folder", 1, 1, "folder PATH", &P::setFolder, BeforeStart,
       "the working folder the program starts in (made when missing)"},
      {"clock", 2, 2, "clock YYYY-MM-DD HH:MM:SS[.mmm]", &P::setClock, BeforeStart,
       "the local time the virtual clock starts at"},
      {"seed", 1, 1, "seed N", &P::setSeed, BeforeStart, "seeds every random draw of the program"},
      {"copy", 2, 2, "copy FROM TO", &P::copyFiles, Anytime,
       "copies a file, or a folder with all it holds, over what is there; TO's folder is made"},
      {"mkdir", 1, 1, "mkdir PATH", &P::makeFolder, Anytime, "makes the folder and those above it"},
      {"symlink", 2, 2, "symlink TARGET LINK", &P::makeLink, Anytime,
       "makes LINK a symbolic link to TARGET's absolute path"},
      {"readonly", 1, 1, "readonly PATH", &P::makeReadOnly, Anytime,
       "takes the write permission from everyone (root writes anyway: see unprivileged)"},
      {"unprivileged", 0, 0, "unprivileged", &P::dropPrivileges, BeforeStart,
       "goes on as an ordinary user in a copy of the home folder, so that file modes bind"},
      {"fault", 1, kAnyCount, "fault KIND [WORD...]", &P::fault, Anytime,
       "from here on the program's file calls meet the fault KIND (docs/scenarios.md lists the kinds)"},
      {"include", 1, 1, "include FILE", &P::include, Anytime,
       "plays FILE's lines in place of this one (at most 8 includes deep)"},
      {"start", 1, 1, "start PROGRAM", &P::start, BeforeStart,
       "builds the program's windows and runs its start-up: trainer, gradebook, roster, setup or testform"},

      // What a person does.
      {"click", 1, 1, "click NAME", &P::click, AfterStart,
       "clicks a button, a check box (toggling it) or a menu item, as a person could"},
      {"dblclick", 2, 2, "dblclick GRID ROW", &P::selectRow, AfterStart,
       "double-clicks a grid's row (row 0 is the header row)"},
      {"select", 2, 2, "select GRID ROW", &P::selectRow, AfterStart,
       "clicks a grid's row (row 0 is the header row)"},
      {"type", 2, 2, "type EDIT TEXT", &P::type, AfterStart, "the edit box's text becomes TEXT, as typed"},
      {"key", 1, 2,
       "key CHAR|enter|escape|backspace|space|tab|backtab|up|down|pageup|pagedown|home|end [FORM]",
       &P::pressKey, AfterStart, "a key press for the active window, or for FORM, a window shown beside it"},
      {"close", 0, 1, "close [FORM]", &P::closeForm, AfterStart,
       "the window's close box (without FORM: the active window's)"},
      {"advance", 1, 1, "advance MS", &P::advance, AfterStart,
       "MS milliseconds pass; every timer tick that falls due runs"},
      {"dialog browse", 1, 1, "dialog browse FOLDER", &P::browseDialog, AfterStart,
       "the open file dialog moves to FOLDER (its folder-change events run)"},
      {"dialog choose", 1, 1, "dialog choose PATH", &P::chooseInDialog, AfterStart,
       "the open file dialog moves to PATH's folder and confirms PATH"},
      {"dialog cancel", 0, 0, "dialog cancel", &P::cancelDialog, AfterStart, "cancels the open file dialog"},

      // What the windows and the program show.
      {"expect", 2, 2, "expect NAME.PROP TEXT", &P::expectProperty, AfterStart,
       "the control's (or window's) property reads TEXT"},
      {"expect-message", 1, 1, "expect-message TEXT", &P::expectMessage, AfterStart,
       "the oldest message box not yet checked said TEXT"},
      {"expect-no-message", 0, 0, "expect-no-message", &P::expectNoMessage, AfterStart,
       "every message box shown has been checked"},
      {"expect-shell", 1, 1, "expect-shell TEXT", &P::expectShell, AfterStart,
       "the last thing handed to the system (a document opened, a program started) was TEXT"},
      {"expect-no-shell", 0, 0, "expect-no-shell", &P::expectNoShell, AfterStart,
       "nothing has been handed to the system"},
      {"dump", 0, 1, "dump [FORM]", &P::dump, AfterStart,
       "prints every control of the window with its properties"},
      {"screenshot", 1, 2, "screenshot PNG [FORM]", &P::screenshot, AfterStart,
       "renders the window as a person sees it into PNG (skipped by a player built without Qt)"},

      // What is on disk.
      {"expect-file", 2, 2, "expect-file PATH FIXTURE", &P::expectFile, AfterStart,
       "the file equals the fixture byte for byte"},
      {"expect-file-home", 2, 2, "expect-file-home PATH FIXTURE", &P::expectFileHome, AfterStart,
       "as expect-file, with the home folder inside the file read as ~"},
      {"expect-exists", 1, 1, "expect-exists PATH", &P::expectExists, AfterStart, "the path exists"},
      {"expect-missing", 1, 1, "expect-missing PATH", &P::expectMissing, AfterStart,
       "nothing exists at the path"},
      {"expect-entries", 1, kAnyCount, "expect-entries FOLDER [NAME...]", &P::expectEntries, AfterStart,
       "the folder holds exactly these names, written in byte order"},
      {"expect-carried", 2, 2, "expect-carried PATH N", &P::expectCarried, AfterStart,
       "the file is the data the started program carries as number N"},
      {"expect-executable", 1, 1, "expect-executable PATH", &P::expectExecutable, AfterStart,
       "the path is a regular file its owner may run"},
      {"expect-config", 3, 3, "expect-config PATH PASSWORD FIXTURE", &P::expectConfig, AfterStart,
       "config.cfg: line 1 accepts PASSWORD, the other lines are the fixture's (home as ~), all end in "
       "CR LF"},
  };
  return table;
}

velmaro::Result<const Verb*> verbFor(const Line& line, bool started) {
  const auto& w = line.words;
  // The lookups below read w[0]; parseScript already drops lines that have no words.
  if (w.empty()) return refused("a line without words");
  const Verb* named = nullptr;  // the verb's first row
  const Verb* found = nullptr;
  std::string usages;
  for (const Verb& v : verbs()) {
    if (firstWord(v.name) != w[0]) continue;
    if (!named) named = &v;
    const std::string_view kind = kindWord(v.name);
    // A row without a kind matches at once. `dialog choose a.png` passes over the "browse" row and
    // stops at "choose", while a bare `dialog` matches none of the three rows and leaves found
    // null.
    if (kind.empty() || (w.size() > 1 && w[1] == kind)) {
      found = &v;
      break;
    }
    // Gathers the usage of each row whose kind did not match, so `dialog open` is answered with
    // "dialog browse FOLDER | dialog choose PATH | dialog cancel".
    usages += (usages.empty() ? "" : " | ") + std::string(v.usage);
  }
  if (!named) return refused("unknown command '" + w[0] + "'");
  // Timing is judged on the first row with this word, ahead of kind and word count, so a misspelt
  // `dialog` line before start is told that it comes too early, not how to write it.
  if (!started && named->when == When::AfterStart) {
    std::vector<std::string_view> first;
    for (const Verb& v : verbs())
      if (v.when != When::AfterStart) first.push_back(v.name);
    return refused("'" + w[0] + "' before start: only " + listed(first) + " may come first");
  }
  if (started && named->when == When::BeforeStart) return refused("'" + w[0] + "' only comes before start");
  if (!found) return refused("usage: " + usages);
  // A two-word name takes two words off the count: `dialog choose a.png` has 3 words, so 1 is
  // given, within 1 to 1. The subtraction cannot wrap, since a row with a kind is found only when
  // the line has a second word.
  const std::size_t nameWords = kindWord(found->name).empty() ? 1 : 2;
  const std::size_t given = w.size() - nameWords;
  // Handlers index their words on the strength of this check, as setFolder does with w[1], so
  // lowering a row's fewest means looking at its handler too. With kAnyCount, the largest size_t,
  // the upper test never refuses.
  if (given < found->fewest || given > found->most) return refused("usage: " + std::string(found->usage));
  return {found, {}};
}

}  // namespace scenario
