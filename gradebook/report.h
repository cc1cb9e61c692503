#pragma once
// One result report of the trainer as a journal row, and the rules that cut
// the row's values out of the report's lines.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "common/folder.h"
#include "common/status.h"

namespace gradebook {

// One journal row. The texts are Windows-1251 and keep whatever blanks the
// report has around them (the trainer's reports give a leading blank in
// student, score, grade and dateTime). The path is kept as the file system
// names the file, so every name found in the folder opens again.
//
// A cell holds at most kJournalCellMax characters: a longer value (a
// report is outside input, and a line of it may run to megabytes) keeps its
// start and ends in the mark the spreadsheet export uses for its cut
// (velmaro::kSheetCutMark), kJournalCellMax characters in all. The path is
// never cut: it names the file.
//
// A journal may hold a district's reports, so a row keeps its six texts
// one after another in one block of exactly their size: one allocation a
// row, 32 bytes in the list, where six strings would take 192 bytes and up
// to six allocations.
inline constexpr std::size_t kJournalCellMax = 500;

class ReportRecord {
 public:
  ReportRecord() = default;
  // A row of a listing: the report's path, nothing read yet.
  explicit ReportRecord(std::string_view path) : ReportRecord(path, {}, {}, {}, {}, {}) {}
  ReportRecord(std::string_view path, std::string_view student, std::string_view test, std::string_view score,
               std::string_view grade, std::string_view dateTime);
  ReportRecord(const ReportRecord& other);
  ReportRecord& operator=(const ReportRecord& other);
  ReportRecord(ReportRecord&&) noexcept = default;
  ReportRecord& operator=(ReportRecord&&) noexcept = default;

  std::string_view path() const { return field(kPath); }
  std::string_view student() const { return field(kStudent); }    // "Фамилия Имя"
  std::string_view test() const { return field(kTest); }          // "Название теста"
  std::string_view score() const { return field(kScore); }        // "Бал"
  std::string_view grade() const { return field(kGrade); }        // "Оцен"
  std::string_view dateTime() const { return field(kDateTime); }  // "Дата/Время"

  bool operator==(const ReportRecord& other) const;

 private:
  enum Field { kPath, kStudent, kTest, kScore, kGrade, kDateTime, kFields };
  std::string_view field(int f) const {
    const std::uint32_t from = f == 0 ? 0 : end_[f - 1];
    return {text_.get() + from, end_[f] - from};
  }

  std::unique_ptr<char[]> text_;
  std::uint32_t end_[kFields] = {};  // where each text ends in text_
};

// Applies the cutting rules to every line of a report's bytes (CR LF or LF
// line ends, a missing last line end accepted), numbered from 1; a value set
// by a later line replaces an earlier one, and a value no line sets stays
// as `record` had it.
void parseReport(std::string_view bytes, ReportRecord& record);

class ReportFolder;

// Reads and parses the report of `record` from the folder it was listed in;
// fails with the reason when the file cannot be opened or read, and the
// record stays as it was. A report larger than the reading bound is not
// read: its row names the file and says so, and the collection goes on.
velmaro::Status parseReportFile(const ReportFolder& folder, ReportRecord& record);

// What reading reports one after another keeps from one to the next: the
// room of the bytes read and of the path.
struct RowReading {
  velmaro::FileBytes bytes;
  std::string path;
};

// The row of the report `name` (a name the listing of `folder` took), read
// through `room` and parsed. A report larger than the reading bound gives
// the row parseReportFile gives it. A report that cannot be read fails with
// the reason, and `row` holds only the path.
velmaro::Status readReportRow(const ReportFolder& folder, std::string_view name, RowReading& room,
                              ReportRecord& row);

// What a too large report's row shows in place of the test.
std::string tooLargeText();

// The line holds the path of the trainer's local copy: "c:\velmaro\" as the
// Windows trainer wrote it, or "/velmaro/" as the Linux trainer writes it.
bool isLocalCopyLine(std::string_view line);

}  // namespace gradebook
