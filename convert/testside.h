#pragma once
// The Velmaro side of a conversion: a bank made into the lines of a test
// file, and a test file's questions taken into a bank.
#include <optional>
#include <string>
#include <vector>

#include "convert/bank.h"
#include "trainer/testfile.h"

namespace convert {

// The test's header. A threshold not given is the share of the carried
// questions, rounded up: 50 % for grade 3, 70 % for 4, 90 % for 5; the time
// not given is a minute a question.
struct TestOptions {
  std::optional<int> grade3, grade4, grade5;
  std::optional<double> minutes;
  std::string title;          // UTF-8; empty: the bank's title, else `fallbackTitle`
  std::string fallbackTitle;  // the bank's file name without its extension
  trainer::FileForm form = trainer::FileForm::Plain;
};

struct MadeTest {
  std::vector<std::string> lines;  // Windows-1251, scrambled where the form says so
  std::vector<MediaFile> media;    // files for the test's media folder
  int questions = 0;
  int references = 0;  // questions that name a file of the media folder
  int grade3 = 0, grade4 = 0, grade5 = 0;
  double minutes = 0;
};

// The questions of `bank` that a test can hold, in their order, at most
// 100. Each one that cannot be written (a character Windows-1251 lacks, an
// empty text or answer, a file name the trainer would not see, the 101st
// question) is left out with a finding added to the bank. Fewer than four
// answers are filled up with kPadding, an answer that is never right.
MadeTest makeTest(Bank& bank, const TestOptions& options);

inline constexpr const char* kPadding = "—";

// The questions of a test file (its lines as the loader reads them) as a
// bank in UTF-8: the title, each question that can be answered, with the
// file it names taken from the media folder beside `testPath` (Windows-1251).
// A question that cannot be answered, and a named file that is missing, are
// findings at their lines. Dashes (kPadding) after the last real answer are
// left out, as makeTest puts them back.
Bank bankFromTest(const std::vector<std::string>& lines, const std::string& testPath);

}  // namespace convert
