#pragma once
// A question bank between formats: the questions a test can hold, each with
// the line of the file it came from, and a finding for every question that
// could not be carried, with the reason. Texts here are UTF-8, as the
// learning platform's formats are; the test side converts them to
// Windows-1251.
#include <string>
#include <vector>

namespace convert {

// A file carried with a question (a picture of the platform's XML).
struct MediaFile {
  std::string name;   // a plain file name, UTF-8
  std::string bytes;  // the file's content
};

struct Question {
  int line = 0;      // where the question begins in its file, from 1
  std::string text;  // one line: the text a student reads
  // A multiple-choice question: one to four answers and the number of the
  // right one among them. A typed-answer question: no answers, the expected
  // text in `typed`.
  std::vector<std::string> answers;
  int right = 0;  // 1..answers.size()
  std::string typed;
  bool typedAnswer() const { return answers.empty(); }
  std::vector<MediaFile> media;
};

struct Finding {
  int line = 0;
  std::string text;  // UTF-8, without the file and line
};

struct Bank {
  std::string title;  // the bank's category or name; empty when it has none
  int titleLine = 0;
  std::vector<Question> questions;
  std::vector<Finding> findings;  // what was skipped, and why
  int seen = 0;                   // questions met in the file, carried or not
  // A file that is no bank at all: why, and where (nothing else is read).
  std::string unreadable;
  int unreadableLine = 0;
};

// The start of a question's text for a finding: «...», cut at 50 characters.
std::string quoteStart(const std::string& text);

// Adds a finding "вопрос «начало»: reason" at `line`.
void skip(Bank& bank, int line, const std::string& text, const std::string& reason);

// Whitespace (blanks, tabs, line ends) at both ends removed.
std::string trim(const std::string& text);
// A text of several lines as one line: each line trimmed, the non-empty
// ones joined by one blank (blanks inside a line stay as they are).
std::string oneLine(const std::string& text);

// The platform's category paths ("$course$/top/Физика"): a "/" divides
// them, a "/" inside a name is written "//". The last name of a path, and
// the path the converter gives a title.
std::string categoryName(const std::string& path);
std::string categoryPath(const std::string& title);

}  // namespace convert
