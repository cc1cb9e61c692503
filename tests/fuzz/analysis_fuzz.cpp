// The error analysis's tally on any report bytes, against a plain count
// written independently here: lines split by hand, the line after every
// header line taken, counted in a map, ordered by count and then by bytes.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "gradebook/analysis.h"
#include "support.h"

namespace {

// `open` tells an unterminated last line from no line at all: "a\nb" gives two lines, "a\n" one,
// empty input none. One '\r' is dropped, and only before '\n'; an unterminated last line keeps its
// own.
std::vector<std::string> lines(std::string_view bytes) {
  std::vector<std::string> out;
  std::string current;
  bool open = false;
  for (char c : bytes) {
    open = true;
    if (c == '\n') {
      if (!current.empty() && current.back() == '\r') current.pop_back();
      out.push_back(current);
      current.clear();
      open = false;
    } else {
      current += c;
    }
  }
  if (open) out.push_back(current);
  return out;
}

// Plain char may be signed, which would sort Cyrillic bytes before ASCII; the casts compare them
// as 0 to 255.
bool unsignedLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static const std::string wrong = velmaro::toCp1251("Не правильно");
  static const std::string question = velmaro::toCp1251("Вопрос:");

  std::vector<std::string> collected;
  gradebook::collectWrongAnswers(bytes, [&](std::string_view text) { collected.emplace_back(text); });
  const auto tallies = gradebook::tallyErrors(collected);

  const auto all = lines(bytes);
  std::map<std::string, int> counts;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Both phrases must stand on the same line, in either order and at any position.
    if (all[i].find(wrong) != std::string::npos && all[i].find(question) != std::string::npos) {
      // A header on the last line has no line after it and counts as an empty text.
      ++counts[i + 1 < all.size() ? all[i + 1] : std::string()];
      // The line taken is not tested as a header itself: of three header lines in a row, the first
      // counts the second and the third counts an empty text.
      ++i;
    }
  }
  std::vector<gradebook::ErrorTally> expected;
  for (const auto& [text, count] : counts) expected.push_back({text, count});
  // Map keys are distinct, so count and then text leave no ties and exactly one expected order.
  std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
    if (a.count != b.count) return a.count > b.count;
    return unsignedLess(a.text, b.text);
  });
  fuzzing::require(tallies == expected, "the tally matches a plain count");
  return 0;
}
