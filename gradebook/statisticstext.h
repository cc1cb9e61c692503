#pragma once
// The item statistics as the tables and lines a teacher reads: the same
// texts in the statistics window, its printout and the command line.
// Windows-1251, numbers with a decimal comma.
#include <optional>
#include <string>
#include <vector>

#include "gradebook/statistics.h"

namespace gradebook {

// "1,50" (the given number of decimals, decimal comma).
std::string decimalText(double value, int places);
// A share as whole percent: "75 %".
std::string percentText(double share);
// The flags of a question in words, joined by "; "; empty for none.
std::string flagsText(unsigned flags);

struct TextTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// Grade, attempts, share: the grades 5 down to 2, then other grade texts
// when there were any.
TextTable gradeTable(const TestStats& test);
// Class, attempts, mean score and the counts of the grades 5 to 2.
TextTable classTable(const TestStats& test);
// Number, answered, wrong share, the two groups' wrong shares,
// discrimination, flags and text, one row a question in `order` (indices
// into test.questions).
TextTable questionTable(const TestStats& test, const std::vector<std::size_t>& order);

// How the questions of a table are ordered.
enum class QuestionOrder {
  Number,          // as in the test file
  Difficulty,      // the most often failed first
  Discrimination,  // the lowest (negative) first; none last
};
// Indices into test.questions; equal figures by number.
std::vector<std::size_t> questionOrder(const TestStats& test, QuestionOrder order);

// One line: attempts, mean score, median time, time-outs.
std::string summaryText(const TestStats& test);
// How the figures are made: the groups, the flags, the small-sample caveat
// when there are fewer than kReliableAttempts attempts, and for the
// untitled test what it gathers.
std::vector<std::string> methodLines(const TestStats& test);

}  // namespace gradebook
