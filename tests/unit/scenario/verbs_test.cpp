#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/scenario/player.h"
#include "tools/scenario/verbs.h"

namespace {

namespace fs = std::filesystem;

struct Played {
  int rc;
  std::string out;
};

// Plays in a folder of its own, so that what a verb makes there goes with it.
class ScratchFolder {
 public:
  ScratchFolder() : dir_(fs::temp_directory_path() / ("velmaro-verbs-" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }
  Played play(const std::string& script) const {
    std::ostringstream out;
    scenario::Player player(scenario::parseScript(script), dir_, out);
    int rc = player.play();
    return {rc, out.str()};
  }

 private:
  fs::path dir_;
};

Played play(const std::string& script) { return ScratchFolder().play(script); }

bool comesFirst(const scenario::Verb& v) { return v.when != scenario::When::AfterStart; }

// The line of a verb with `count` words after its name.
std::string lineOf(const scenario::Verb& v, std::size_t count) {
  std::string line(v.name);
  for (std::size_t i = 0; i < count; ++i) line += " x";
  return line;
}

// Once the main window has closed, a key press has no shown window to go
// to; the line says so instead of reading a form name it does not have.
TEST(ScenarioVerbs, KeyAfterTheLastWindowClosedIsAnError) {
  auto p = play("start testform\nclick CheckBox1\nclose\nkey a\n");
  EXPECT_EQ(p.rc, 1);
  EXPECT_NE(p.out.find("line 4: cannot type into TMain: it is not shown"), std::string::npos) << p.out;
}

// A line with a word too few or too many, for every verb, is a usage error
// naming the line; no routine runs on it.
TEST(ScenarioVerbs, AWordTooFewOrTooManyIsAUsageErrorNamingTheLine) {
  for (const scenario::Verb& v : scenario::verbs()) {
    const std::string before = comesFirst(v) ? "" : "start testform\n";
    const std::string at = comesFirst(v) ? "line 1: " : "line 2: ";
    const std::string usage = at + "usage: " + std::string(v.usage) + "\n";
    if (v.fewest > 0) {
      auto p = play(before + lineOf(v, v.fewest - 1) + "\n");
      EXPECT_EQ(p.rc, 1) << v.name;
      EXPECT_NE(p.out.find(usage), std::string::npos) << v.name << " printed: " << p.out;
    }
    if (v.most != scenario::kAnyCount) {
      auto p = play(before + lineOf(v, v.most + 1) + "\n");
      EXPECT_EQ(p.rc, 1) << v.name;
      EXPECT_NE(p.out.find(usage), std::string::npos) << v.name << " printed: " << p.out;
    }
  }
}

// Every verb with as few and as many words as the table allows, none of
// them meaningful: each line either plays or fails with its place named,
// however the routine reads its words (the sanitizer build sees a read past
// them). `unprivileged` is left out: it would give the test process away.
TEST(ScenarioVerbs, EveryVerbTakesTheWordsTheTableAllows) {
  for (const scenario::Verb& v : scenario::verbs()) {
    if (v.name == "unprivileged") continue;
    const std::string before = comesFirst(v) ? "" : "start testform\n";
    const std::size_t most = v.most == scenario::kAnyCount ? v.fewest + 3 : v.most;
    for (std::size_t count = v.fewest; count <= most; ++count) {
      auto p = play(before + lineOf(v, count) + "\n");
      if (p.rc == 0) continue;
      EXPECT_TRUE(p.out.starts_with("line ") || p.out.starts_with("the script never starts"))
          << lineOf(v, count) << " printed: " << p.out;
    }
  }
}

TEST(ScenarioVerbs, ALineMustComeWhereItsVerbBelongs) {
  struct Case {
    const char* script;
    const char* says;
  } cases[] = {
      {"click Button1\n",
       "line 1: 'click' before start: only folder, clock, seed, copy, mkdir, symlink, readonly, "
       "unprivileged, "
       "fault, include and start may come first\n"},
      {"start testform\nseed 7\n", "line 2: 'seed' only comes before start\n"},
      {"start testform\nstart testform\n", "line 2: 'start' only comes before start\n"},
      {"jump\n", "line 1: unknown command 'jump'\n"},
      {"start testform\ndialog\n",
       "line 2: usage: dialog browse FOLDER | dialog choose PATH | dialog cancel\n"},
      {"start testform\ndialog open x\n",
       "line 2: usage: dialog browse FOLDER | dialog choose PATH | dialog cancel\n"},
      {"start testform\ndialog cancel now\n", "line 2: usage: dialog cancel\n"},
      {"seed seven\n", "line 1: usage: seed N\n"},
      {"clock 2009-12-14 noon\n", "line 1: usage: clock YYYY-MM-DD HH:MM:SS[.mmm]\n"},
      {"start testform\nexpect Caption x\n", "line 2: usage: expect NAME.PROP TEXT\n"},
  };
  for (const auto& c : cases) {
    auto p = play(c.script);
    EXPECT_EQ(p.rc, 1) << c.script;
    EXPECT_EQ(p.out, c.says) << c.script;
  }
}

// A usage error inside an included file names the file and its line.
TEST(ScenarioVerbs, AUsageErrorInAnIncludedFileNamesIt) {
  ScratchFolder folder;
  std::ofstream(folder.dir() / "keys.inc") << "key a\n\nkey\n";
  auto p = folder.play("start testform\ninclude keys.inc\n");
  EXPECT_EQ(p.rc, 1);
  EXPECT_EQ(p.out,
            "keys.inc line 3: usage: key "
            "CHAR|enter|escape|backspace|space|tab|backtab|up|down|pageup|pagedown|home|end [FORM]\n");
}

// Help lists every verb with its usage and its line of help.
TEST(ScenarioVerbs, HelpListsEveryVerb) {
  std::ostringstream help;
  scenario::printHelp(help);
  for (const scenario::Verb& v : scenario::verbs()) {
    EXPECT_NE(help.str().find("  " + std::string(v.usage) + "\n      " + std::string(v.help) + "\n"),
              std::string::npos)
        << v.name;
  }
}

// docs/scenarios.md carries the verbs as --help --markdown prints them,
// between its two markers: the table and the documentation cannot drift.
TEST(ScenarioVerbs, DocumentationListsTheVerbsOfTheTable) {
  const fs::path docs = (fs::path(VELMARO_FIXTURES) / "../../../../docs/scenarios.md").lexically_normal();
  std::ifstream in(docs, std::ios::binary);
  ASSERT_TRUE(in) << docs;
  std::ostringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();
  const std::string begin = "<!-- verbs: velmaro-scenario --help --markdown -->\n";
  const std::string end = "<!-- end of verbs -->\n";
  const auto from = doc.find(begin);
  const auto to = doc.find(end);
  ASSERT_NE(from, std::string::npos) << docs << " has no line " << begin;
  ASSERT_NE(to, std::string::npos) << docs << " has no line " << end;
  ASSERT_LT(from, to);
  std::ostringstream generated;
  scenario::printVerbsMarkdown(generated);
  EXPECT_EQ(doc.substr(from + begin.size(), to - from - begin.size()), "\n" + generated.str() + "\n")
      << "the list of verbs in " << docs
      << " is not the table's: write velmaro-scenario --help --markdown there";
}

}  // namespace
