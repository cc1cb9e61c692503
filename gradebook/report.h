#pragma once
// One result report of the trainer as a journal row, and the rules that cut
// the row's values out of the report's lines.
#include <filesystem>
#include <string>
#include <string_view>

namespace gradebook {

// One journal row. The texts are Windows-1251 and keep whatever blanks the
// report has around them (the trainer's reports give a leading blank in
// student, score, grade and dateTime). The path is kept as the file system
// names the file, so every name found in the folder opens again; it is a
// plain string of those bytes, as a path object keeps each of its parts
// on the heap as well, several times the path's own size in a journal
// that may hold a district's reports.
struct ReportRecord {
  std::string path;
  std::string student;   // "Фамилия Имя"
  std::string test;      // "Название теста"
  std::string score;     // "Бал"
  std::string grade;     // "Оцен"
  std::string dateTime;  // "Дата/Время"
  bool operator==(const ReportRecord&) const = default;
};

// Applies the cutting rules to one line; `number` counts the report's lines
// from 1. A value set by a later line replaces an earlier one.
void parseReportLine(std::string_view line, int number, ReportRecord& record);

// Applies the rules to every line of a report's bytes (CR LF or LF line
// ends, a missing last line end accepted).
void parseReport(std::string_view bytes, ReportRecord& record);

class ReportFolder;

// Reads and parses the report of `record` from the folder it was listed in;
// throws velmaro::UserError with the reason when the file cannot be opened
// or read. A report larger than the reading bound is not read: its row
// names the file and says so, and the collection goes on.
void parseReportFile(const ReportFolder& folder, ReportRecord& record);

// What a too large report's row shows in place of the test.
std::string tooLargeText();

// The line holds the path of the trainer's local copy: "c:\velmaro\" as the
// Windows trainer wrote it, or "/velmaro/" as the Linux trainer writes it.
bool isLocalCopyLine(std::string_view line);

}  // namespace gradebook
