/*
 * Counts how often each question text follows a wrong-answer header and returns the texts in
 * order. Report bytes pass from forEachReport to collectWrongAnswers, whose callback feeds one
 * Counter shared by the whole run; tallies() then empties that Counter into a sorted list. A plain
 * list of texts enters at the Counter, with no reading.
 */
#include "gradebook/analysis.h"

#include <algorithm>
#include <unordered_map>

#include "common/compare.h"
#include "common/cp1251.h"
#include "common/textfile.h"
#include "gradebook/collect.h"

namespace gradebook {

using namespace velmaro::literals;

void collectWrongAnswers(std::string_view bytes, const std::function<void(std::string_view)>& add) {
  static const std::string wrong = "Не правильно"_w;
  static const std::string question = "Вопрос:"_w;
  bool takeNext = false;
  velmaro::forEachLine(bytes, [&](std::string_view line) {
    // Tested before the header check, so of two header lines in a row the second is added as the
    // text and starts nothing itself.
    if (takeNext) {
      add(line);
      takeNext = false;
    } else if (line.find(wrong) != std::string_view::npos && line.find(question) != std::string_view::npos) {
      takeNext = true;
    }
  });
  // A header line at the very end: the text after it is empty.
  if (takeNext) add({});
}

void orderTallies(std::vector<ErrorTally>& tallies) {
  std::sort(tallies.begin(), tallies.end(), [](const ErrorTally& a, const ErrorTally& b) {
    // Counts 3, 5, 3 come out as 5, 3, 3; the texts decide between the two 3s, so the hash map's
    // arbitrary order does not show.
    if (a.count != b.count) return a.count > b.count;
    return velmaro::less1251(a.text, b.text);
  });
}

namespace {

// Counting by text gives the same runs as sorting the whole list and cutting
// it where the text changes, in time linear in the number of wrong answers;
// only the distinct texts are sorted.
struct TextHash {
  using is_transparent = void;
  // Hashing a view lets the map be searched without building a string; one is made only for a text
  // not yet counted.
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Counter {
  std::unordered_map<std::string, int, TextHash, std::equal_to<>> counts;
  void add(std::string_view text) {
    auto it = counts.find(text);
    if (it == counts.end()) counts.emplace(std::string(text), 1);
    else ++it->second;
  }
  std::vector<ErrorTally> tallies() && {
    std::vector<ErrorTally> out;
    out.reserve(counts.size());
    while (!counts.empty()) {
      // An extracted node's key is not const, so its text can be moved out instead of copied.
      auto node = counts.extract(counts.begin());
      out.push_back({std::move(node.key()), node.mapped()});
    }
    orderTallies(out);
    return out;
  }
};

}  // namespace

std::vector<ErrorTally> tallyErrors(const std::vector<std::string>& wrongAnswers) {
  Counter counter;
  for (const auto& text : wrongAnswers) counter.add(text);
  return std::move(counter).tallies();
}

velmaro::Status forEachReport(const ReportFolder& folder, const std::vector<ReportRecord>& journal,
                              const std::function<void(const ReportRecord&, std::string_view)>& use,
                              const std::function<void(std::size_t)>& progress) {
  std::size_t done = 0;
  for (const ReportRecord& record : journal) {
    velmaro::FileBytes bytes = folder.read(record);
    // A report too large skips `use` but still counts for `progress`; any other failure returns
    // before the count moves.
    if (bytes.failure != velmaro::ReadFailure::TooLarge) {
      if (!bytes.ok())
        return velmaro::Status::failure(
            velmaro::readFailureText(bytes, std::filesystem::path(record.path())));
      use(record, bytes.bytes);
    }
    if (progress) progress(++done);
  }
  return {};
}

velmaro::Result<std::vector<ErrorTally>> analyseErrors(const ReportFolder& folder,
                                                       const std::vector<ReportRecord>& journal,
                                                       const std::function<void(std::size_t)>& progress) {
  Counter counter;
  auto add = [&counter](std::string_view text) { counter.add(text); };
  velmaro::Status read = forEachReport(
      folder, journal, [&](const ReportRecord&, std::string_view bytes) { collectWrongAnswers(bytes, add); },
      progress);
  // Counts gathered before the failure are dropped, so no partial tally is returned.
  if (!read) return {{}, read};
  return {std::move(counter).tallies(), {}};
}

}  // namespace gradebook
