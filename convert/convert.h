#pragma once
// One conversion as the command runs it: a bank (GIFT, Aiken or the
// platform's XML) into a Velmaro test, or a test into a bank. Everything it
// tells the user comes back as lines to print, in UTF-8.
#include <optional>
#include <string>
#include <vector>

#include "convert/testside.h"

namespace convert {

enum class BankFormat { Gift, Aiken, MoodleXml };

std::optional<BankFormat> formatNamed(const std::string& name);  // gift, aiken, moodle-xml
// The format of a bank's text (UTF-8) by what it holds; nothing when it
// cannot be told.
std::optional<BankFormat> detectFormat(const std::string& text);
// True when the bytes read as a Velmaro test: lines 1 to 3 whole numbers
// and line 4 a number.
bool looksLikeTest(const std::string& bytes);

struct Request {
  std::string input;  // paths as given (the system's bytes)
  std::string output;
  std::optional<BankFormat> from, to;
  TestOptions test;
  bool utf8 = false;
};

enum class Outcome { Clean = 0, Skipped = 1, Unreadable = 2 };

struct Conversion {
  Outcome outcome = Outcome::Clean;
  std::vector<std::string> lines;  // findings and the summary
};

Conversion run(const Request& request);

}  // namespace convert
