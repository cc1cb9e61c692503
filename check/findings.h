#pragma once
// What the test-file checker finds in one test: every mistake a teacher can
// make in the file, with its line, judged by the trainer's own loader and
// rules, so the checker and the trainer never disagree about a file.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "trainer/testfile.h"

namespace check {

enum class Severity { Error, Warning };

struct Finding {
  int line = 0;  // counted from 1
  Severity severity = Severity::Error;
  std::string text;  // Windows-1251
  // Put before the text, in UTF-8: what Windows-1251 cannot hold (a
  // character of a UTF-8 test that it lacks, shown as itself).
  std::string utf8Lead = {};
};

// Where the test lies, as far as its rules depend on it.
struct TestPlace {
  // The absolute path, as the trainer's file dialog gives it, in the
  // system's bytes: its ending decides the form, its first ".dat" or ".txt"
  // the media folder (those endings are written alike in every encoding).
  std::string path;
  // How many lines the whole file has when the lines judged are only its
  // first ones (a file far longer than any test the trainer takes); 0 when
  // they are all.
  std::size_t totalLines = 0;
};

struct CheckedTest {
  trainer::TestText text;           // what the loader read
  std::vector<Finding> findings;    // in line order
  std::size_t questionsInFile = 0;  // as the questions begin, realigned where a shift was told
  int typedQuestions = 0;
  int mediaReferences = 0;
  bool hasErrors() const;
};

// Judges the lines of a test file lying at `place`, as readTestLines gives
// them (decoded). Media references are
// looked up in the media folder on disk; nothing is written.
CheckedTest checkLines(const std::vector<std::string>& lines, const TestPlace& place);

// Reads the file `path` as the trainer reads a test and judges it; fails
// when the file cannot be read.
velmaro::Result<CheckedTest> checkFile(const std::filesystem::path& path);

}  // namespace check
