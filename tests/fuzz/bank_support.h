#pragma once
// What every bank reader must hold on any bytes, shared by the fuzz targets
// of GIFT, Aiken and the platform's XML:
//  - each question carried has a text and one to four answers with the right
//    one among them, or an expected typed answer;
//  - every finding names a line of the file (or none);
//  - the test made of the bank passes the checker without an error and is
//    loaded by the trainer.
#include <algorithm>
#include <string>
#include <string_view>

#include "check/findings.h"
#include "common/cp1251.h"
#include "common/textinput.h"
#include "convert/bank.h"
#include "convert/testside.h"
#include "support.h"

namespace fuzzing {

inline std::string bankText(std::string_view bytes) {
  if (velmaro::detectEncoding(bytes) == velmaro::TextEncoding::Utf8)
    return std::string(bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes);
  return velmaro::toUtf8(bytes);
}

inline void checkBank(convert::Bank bank, std::string_view text) {
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const convert::Question& q : bank.questions) {
    require(q.line >= 1 && q.line <= lines, "a question starts at a line of the file");
    if (q.typedAnswer()) continue;
    require(q.answers.size() <= 4, "at most four answers");
    require(q.right >= 1 && q.right <= static_cast<int>(q.answers.size()), "the right answer is one of them");
  }
  for (const convert::Finding& f : bank.findings)
    require(f.line >= 0 && f.line <= lines, "a finding names a line of the file");
  require(bank.seen >= static_cast<int>(bank.questions.size()), "no more carried than seen");
  if (!bank.unreadable.empty()) return;

  convert::TestOptions options;
  options.fallbackTitle = "fuzz";
  const convert::MadeTest made = convert::makeTest(bank, options);
  if (made.questions == 0) return;
  const check::CheckedTest checked = check::checkLines(made.lines, check::TestPlace{"/fuzz/t.txt"});
  require(!checked.hasErrors(), "a converted test passes the checker");
  require(trainer::loadFault(checked.text) == trainer::LoadFault::None, "the trainer loads a converted test");
}

}  // namespace fuzzing
