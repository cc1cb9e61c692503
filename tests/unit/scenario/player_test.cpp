/*
 * Plays short scripts against a small test program and checks the exit code and the printed
 * report. A script's text is first parsed into numbered lines of words, then a Player runs them
 * and writes to a string stream, so a test can look for the message it expects. Scripts that name
 * a control, a row or a window the user could not reach must fail with the line number and the
 * reason. A last test reads data carried inside the test program by number.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "tools/scenario/player.h"

namespace {

// What one play leaves behind: the exit code, 0 for a pass and 1 for a failure, and the printed
// text.
struct Played {
  int rc;
  std::string out;
};

Played play(const std::string& script) {
  std::ostringstream out;
  scenario::Player player(scenario::parseScript(script), std::filesystem::temp_directory_path(), out);
  // Played before the stream is read; the report does not exist until then.
  int rc = player.play();
  return {rc, out.str()};
}

TEST(ScriptLines, SplitsWordsQuotesAndComments) {
  auto lines = scenario::parseScript(
      "# comment\n\nclick  Button1\r\nexpect Label1.Caption \"a \\\"b\\\" \\\\ c\\nd\"\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[0].words, (std::vector<std::string>{"click", "Button1"}));
  EXPECT_EQ(lines[1].number, 4);
  EXPECT_EQ(lines[1].words[2], "a \"b\" \\ c\nd");
  // An unclosed quote is reported by an exception from the parser, before there is a Player to
  // return an exit code.
  EXPECT_THROW(scenario::parseScript("type Edit1 \"open"), std::runtime_error);
}

TEST(PlayedScripts, PassingScriptExitsZero) {
  // expect-no-message passes right after expect-message, so a message that was matched no longer
  // counts as shown.
  auto p = play(
      "start testform\ntype Edit1 Мир\nclick Button2\nexpect-message \"Привет, Мир\"\nexpect-no-message\n");
  EXPECT_EQ(p.rc, 0) << p.out;
}

// A failed check names its line, the expected and the actual value.
TEST(PlayedScripts, FailedCheckReportsLineExpectedAndActual) {
  auto p = play(
      "start testform\n\n# the label starts as two dots\nexpect Label1.Caption \"три\"\nexpect "
      "Label1.Caption ..\n");
  EXPECT_EQ(p.rc, 1);
  EXPECT_NE(p.out.find("line 4:"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("\"три\""), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("actual   Label1.Caption = \"..\""), std::string::npos) << p.out;
}

TEST(PlayedScripts, ReportsWhatAUserCouldNotDo) {
  struct Case {
    const char* script;
    const char* says;
  } cases[] = {
      {"start testform\nclick N3\n", "line 2: cannot click: menu entry N3 is not enabled and visible"},
      {"start testform\nclick Nothing\n", "line 2: no control Nothing on TMain"},
      {"start testform\nselect StringGrid1 0\n",
       "line 2: cannot select: row 0 of StringGrid1 cannot be selected"},
      {"start testform\nexpect StringGrid1.Cells[1,4] \"\"\n",
       "line 2: StringGrid1 has no property Cells[1,4]"},
      {"start testform\nexpect-message \"x\"\n",
       "line 2: expected message \"x\", but no message box was shown"},
      {"start testform\ndialog cancel\n", "line 2: no file dialog is open"},
      {"start nothing\n", "line 1: no program 'nothing'"},
      {"click Button1\n", "line 1: 'click' before start"},
      {"start testform\njump\n", "line 2: unknown command 'jump'"},
      // A person cannot reach a window under a modal one, nor type into a
      // read-only box.
      {"start testform\nclick Button1\nclick TMain.Button2\n",
       "line 3: cannot click: window TMain is covered by the modal window TAsk"},
      {"start testform\nclick Button1\ntype TMain.Edit1 x\n",
       "line 3: cannot type into TMain.Edit1: window TMain is covered by the modal window TAsk"},
      {"start testform\ntype Edit2 x\n", "line 2: cannot type into Edit2: Edit2 is read-only"},
      {"start testform\ninclude nothing.inc\n", "line 2: cannot read nothing.inc"},
  };
  // Each script gets a new Player, so a modal window left open by one case does not cover the
  // next.
  for (const auto& c : cases) {
    auto p = play(c.script);
    EXPECT_EQ(p.rc, 1) << c.script;
    // Looks for a part of the output, so text around the message may change freely.
    EXPECT_NE(p.out.find(c.says), std::string::npos) << c.script << " printed: " << p.out;
  }
}

// A form's own properties by its name from any window.
TEST(PlayedScripts, FormNameReachesTheFormFromAnyWindow) {
  // While TAsk is modal, TMain's properties can still be read, although clicking or typing there
  // is refused.
  auto p = play(
      "start testform\nclick Button1\nexpect TMain.Visible true\nexpect TAsk.Modal true\n"
      "expect Edit1.Text \"\"\nexpect TMain.Edit1.ReadOnly false\n");
  EXPECT_EQ(p.rc, 0) << p.out;
}

// An included file's lines play in place of the include, before and after
// start, nested; a failure inside one names the file and its line.
TEST(PlayedScripts, IncludePlaysAFileInPlace) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time from sharing a folder.
  const fs::path dir = fs::temp_directory_path() / ("velmaro-include-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The stream is a temporary, closed at the end of the statement, so the text is in the file
  // before a Player opens it.
  auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
  write("start.inc", "# the set-up\nstart testform\ninclude type.inc\n");
  write("type.inc", "type Edit1 Мир\n");
  write("bad.inc", "expect Edit1.Text Мир\n\nexpect Edit1.Text Мираж\n");
  write("loop.inc", "include loop.inc\n");
  auto playIn = [&](const std::string& script) {
    std::ostringstream out;
    scenario::Player player(scenario::parseScript(script), dir, out);
    // Braces evaluate their items from left to right, so the play is over before its output is
    // taken; a call with parentheses would not promise that order.
    return Played{player.play(), out.str()};
  };
  // The text typed two includes deep must reach the message that Button2 shows.
  auto p = playIn("include start.inc\nclick Button2\nexpect-message \"Привет, Мир\"\n");
  EXPECT_EQ(p.rc, 0) << p.out;
  p = playIn("include start.inc\ninclude bad.inc\nexpect Edit1.Text x\n");
  EXPECT_EQ(p.rc, 1);
  EXPECT_NE(p.out.find("bad.inc line 3: expected Edit1.Text = \"Мираж\""), std::string::npos) << p.out;
  // A file including itself would never end, so the depth limit has to stop it with an ordinary
  // failure.
  p = playIn("include loop.inc\n");
  EXPECT_EQ(p.rc, 1);
  EXPECT_NE(p.out.find("loop.inc line 1: includes nested more than 8 deep"), std::string::npos) << p.out;
  // The checks above are EXPECTs, so a failed one still lets the folder be removed.
  fs::remove_all(dir);
}

// A script may end while the program waits in a modal window.
TEST(PlayedScripts, ScriptEndingInsideAModalWindowEndsThePlay) {
  // Nothing in the script closes TAsk, so play() must end the modal wait itself before it can
  // return.
  auto p = play("start testform\nclick Button1\nexpect TAsk.Visible true\n");
  EXPECT_EQ(p.rc, 0) << p.out;
}

}  // namespace

namespace testform {
// Declared by hand, so it must be kept in step with the definition; a different parameter type
// would fail only at link time.
std::string_view resource(int number);
}

// Files carried inside a program come back by number, byte for byte.
TEST(Resources, ComeBackByNumber) {
  // The carriage returns must still be there, which a text-mode conversion would have lost.
  EXPECT_EQ(testform::resource(7), "line 1\r\nline 2\r\n");
  // Asking for number 8 gives an empty view, not an error.
  EXPECT_TRUE(testform::resource(8).empty());
}
