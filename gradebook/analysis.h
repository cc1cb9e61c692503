#pragma once
// Error analysis: how often each question was answered wrongly over the
// reports of the journal, most often failed first.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "gradebook/report.h"

namespace gradebook {

struct ErrorTally {
  std::string text;  // the question text as the reports hold it
  int count = 0;     // wrong answers to it, at least 1
  bool operator==(const ErrorTally&) const = default;
};

// Adds the wrong answers of one report's bytes: for every line holding both
// "Не правильно" and "Вопрос:", the line after it, unchanged (an empty text
// when the header line is the report's last). The line taken is not itself
// examined.
void collectWrongAnswers(std::string_view bytes, const std::function<void(std::string_view)>& add);

// Puts tallies in the order of the analysis's result: by count descending,
// equal counts in ascending byte order of their texts.
void orderTallies(std::vector<ErrorTally>& tallies);

// Tallies of the given wrong answers: by count descending, equal counts in
// ascending byte order of their texts. The counting of `analyseErrors` on a
// plain list, so that its tests and fuzzing need no report files.
std::vector<ErrorTally> tallyErrors(const std::vector<std::string>& wrongAnswers);

class ReportFolder;

// Reads the report of every record of `journal` from `folder`, in journal
// order, and hands its bytes to `use`. Fails with the reason when a report
// cannot be read, and the reading ends there; a report too large to read is
// passed over, as its journal row says. `progress` (if set) hears of each
// report read.
velmaro::Status forEachReport(const ReportFolder& folder, const std::vector<ReportRecord>& journal,
                              const std::function<void(const ReportRecord&, std::string_view bytes)>& use,
                              const std::function<void(std::size_t done)>& progress = {});

// The whole run over the reports of `journal`, in journal order; each
// report is read again from `folder`. Fails with the reason when a report
// cannot be read, and the run ends there; a report too large to read is
// passed over, as its journal row says. `progress` (if set) hears of each
// report read.
velmaro::Result<std::vector<ErrorTally>> analyseErrors(
    const ReportFolder& folder, const std::vector<ReportRecord>& journal,
    const std::function<void(std::size_t done)>& progress = {});

}  // namespace gradebook
