#pragma once
// The test file and the test in memory. A test file is Windows-1251 text,
// one field per line:
//   1-3  right answers needed for grades 3, 4 and 5 (whole numbers)
//   4    time limit in minutes (a real number, decimal comma)
//   5    title
//   then questions of six lines each: text, answers 1 to 4, right answer
//   (the answer's number, or the expected text when all four answers are
//   empty: a typed-answer question).
// A ".txt" file is plain; any other path is read as scrambled: lines 5 on
// pass through the suite's substitution (common/scramble.h).
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace trainer {

inline constexpr int kMaxQuestions = 100;

// The form a test file is read and written in (tippflag in the original:
// 1 plain, 2 scrambled).
enum class FileForm { Plain, Scrambled };

// The one test in memory; every successful load replaces it. Arrays are
// indexed 1 to 100 as the test numbers its questions; entries beyond
// `kolvopr` keep what an earlier, longer test left and are never shown.
struct TestBase {
  int os3 = 0, os4 = 0, os5 = 0;
  double vrzd = 0;
  std::string nametst;
  int kolvopr = 0;
  std::array<std::string, kMaxQuestions + 1> vprnext, otv1, otv2, otv3, otv4, otvprav;
  // zdn[p]: the file number of the question shown at position p.
  std::array<int, kMaxQuestions + 1> zdn{};
  // The order as a line: " 3 1 2".
  std::string kozlik;
  FileForm fileForm = FileForm::Plain;
  // Moves on with every load tried, whether it succeeds or not (a failed
  // one still resets `kozlik` and `fileForm`, and callers empty the test
  // before loading): a window that showed the test knows by it whether the
  // test in memory is still the one it showed.
  unsigned revision = 0;
};

// Decodes one line in place when the test is scrambled.
void dekoder(std::string& line, FileForm form);

// The form a path is read in: plain when its last four characters are
// exactly ".txt", scrambled for any other path, ".TXT" included.
FileForm fileFormFor(std::string_view path);

// Lines 5 on of a scrambled test decoded in place; then a
// test saved in UTF-8, judged on the decoded text, converted to the
// Windows-1251 test it stands for. Fails, naming the file and the line, on a
// character that Windows-1251 lacks.
velmaro::Status decodeTestLines(std::vector<std::string>& lines, FileForm form,
                                const std::filesystem::path& path);

// The lines of a test file as the loader reads them, in the form
// `form` names, decoded and converted as above. Fails when the file
// cannot be read or converted.
velmaro::Result<std::vector<std::string>> readTestLines(const std::filesystem::path& path, FileForm form);

// One question as the file holds it.
struct QuestionText {
  int line = 0;     // the file line of its text, counted from 1
  int present = 0;  // how many of its six lines the file holds (fewer only in a block cut short)
  // The question text, answers 1 to 4 and the right answer; a line the file
  // lacks is empty.
  std::array<std::string, 6> fields;
};
inline constexpr int kFieldsPerQuestion = 6;
inline constexpr int kFirstQuestionLine = 6;

// What a file's lines (as readTestLines gives them) hold, read by the
// loader's rules before anything in memory changes: the header values that
// are numbers, the title and every question up to the end of the file,
// however many there are.
struct TestText {
  FileForm fileForm = FileForm::Plain;
  std::size_t lineCount = 0;
  std::optional<int> os3, os4, os5;  // nothing: the line is missing or not a whole number
  std::optional<double> vrzd;        // nothing: the line is missing or not a number
  std::string nametst;
  std::vector<QuestionText> questions;
};

TestText parseTest(const std::vector<std::string>& lines, FileForm form);

// Why the trainer refuses a test.
enum class LoadFault {
  None,
  FirstLine,         // line 1 is not a whole number (as for a missing file)
  Header,            // line 2 or 3 is not a whole number, or line 4 not a number
  TooManyQuestions,  // more than kMaxQuestions questions
};
// The first fault in the order the loader checks them.
LoadFault loadFault(const TestText& text);

// A question whose four answers are all empty asks for a typed answer: its
// right-answer line holds the expected text.
bool typedAnswer(const std::string& otv1, const std::string& otv2, const std::string& otv3,
                 const std::string& otv4);
// The right answer of a four-answer question as the trainer reads it: the
// whole number its line holds, nothing when it holds none (the question is
// then skipped). Only 1 to 4 can ever be picked.
std::optional<int> rightAnswerNumber(const std::string& otvprav);

// What a load that did not fail came to.
enum class TestLoad {
  Skipped,  // the path is shorter than 3 characters: nothing happens
  Loaded,
};

// The loader's messages.
std::string missingTestMessage();  // the file cannot be read or line 1 is not a number
std::string badHeaderMessage();    // line 2, 3 or 4 is not a number
std::string tooManyQuestionsMessage();

// Loads the test file `path` (a Windows-1251 path; a relative one is taken
// from `folder` when one is given) into `test` (startfile in the original):
// sets `kozlik` empty and `fileForm` by the path's last four characters,
// reads the file whole, and only when it has no load fault replaces the test
// and draws the question order. Fails, with the message for the message
// box, when the file cannot be read or converted or has a load fault; a
// failed load leaves everything but `kozlik` and `fileForm` as it was, so no
// half-read test is ever in use.
velmaro::Result<TestLoad> loadTestFile(TestBase& test, const std::string& path,
                                       const std::filesystem::path& folder = {});

// The test in memory as the lines of its file, in plain text: the three
// thresholds, the time limit in its shortest form with a decimal comma, the
// title and the six lines of every question.
std::vector<std::string> testFileLines(const TestBase& test);

// How a teacher's test file lies on the disk: Windows-1251 or UTF-8 (with or
// without the mark), CR LF or LF line ends, the last line ended or not.
struct TextLayout {
  bool utf8 = false;
  bool mark = false;
  bool crlf = true;
  bool lastLineEnded = true;
};
// The layout of a test file's bytes, read as the loader reads a file of
// that form (a scrambled file's encoding shows only in its decoded text).
// A line end that is first in the file sets the line ends of all.
TextLayout layoutOf(std::string_view bytes, FileForm form);
// Plain Windows-1251 lines as the bytes of a file of that form and layout:
// converted to UTF-8 when the layout says so, lines 5 on scrambled for a
// scrambled file; the loader reads them back as the same lines.
std::string layOut(const std::vector<std::string>& lines, FileForm form, const TextLayout& layout);

// Writes the test in memory over its file `file` in the layout the file has
// now (the suite's own, Windows-1251 with CR LF, when it cannot be read),
// through a symbolic link into the file it leads to, the link kept. A file
// nobody may write is refused before anything is written.
velmaro::Status writeTestFile(const std::filesystem::path& file, const TestBase& test);

// Draws the question order of the loaded test into `zdn` and `kozlik`: the
// generator is seeded from the clock, each question k in turn gets a free
// position p = round(u * (kolvopr - 1)) + 1 (halves to even), drawn again
// while the position is taken.
void drawOrder(TestBase& test);

// The encode command's target for a source path: the path without its last
// four characters followed by ".dat"; nothing for a path of fewer than 5
// characters.
std::optional<std::string> koderTarget(const std::string& source);
// True when the source may be encoded: it holds no ".dat" anywhere.
bool koderAllowed(const std::string& source);
// Writes the scrambled copy of the plain test `source` to `target`: lines
// 1 to 4 unchanged, every later line scrambled. The source is read whole
// first and the target replaced in one step, so an unreadable source never
// touches an existing target.
velmaro::Status koder(const std::string& source, const std::string& target);

}  // namespace trainer
