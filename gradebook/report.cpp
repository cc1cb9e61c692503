#include "gradebook/report.h"

#include <algorithm>
#include <stdexcept>

#include "common/cp1251.h"
#include "common/sheet.h"
#include "common/textfile.h"
#include "gradebook/collect.h"

namespace gradebook {

using namespace velmaro::literals;

namespace {

// The texts of a row while a report is read: pieces of the report's bytes
// (or of the row's own block), made into the row's block once at the end.
struct Values {
  std::string_view path, student, test, score, grade, dateTime;
};

Values valuesOf(const ReportRecord& r) {
  return {r.path(), r.student(), r.test(), r.score(), r.grade(), r.dateTime()};
}

ReportRecord recordOf(const Values& v) {
  return ReportRecord(v.path, v.student, v.test, v.score, v.grade, v.dateTime);
}

// The phrases the rules look for, as Windows-1251 bytes.
struct Phrases {
  std::string grade = "Оценка"_w;
  std::string date = "Дата"_w;
  std::string result = "Тест завершен Количество правильных ответов"_w;
  std::string test = "Тест"_w;
  std::string yourGrade = "Ваша оценка"_w;
  std::string chosen = "Выбран самостоятельно тест:"_w;
};

const Phrases& phrases() {
  static const Phrases p;
  return p;
}

bool contains(std::string_view line, std::string_view phrase) {
  return line.find(phrase) != std::string_view::npos;
}

// The part of `line` from the 0-based `from` on, at most `count` bytes; empty
// when it starts beyond the end.
std::string_view cut(std::string_view line, std::size_t from, std::size_t count = std::string_view::npos) {
  return from >= line.size() ? std::string_view{} : line.substr(from, count);
}

// Position of the first `phrase` counted from 1, or 0 when it is absent.
std::size_t position(std::string_view line, std::string_view phrase) {
  std::size_t at = line.find(phrase);
  return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace

bool isLocalCopyLine(std::string_view line) {
  return contains(line, "c:\\velmaro\\") || contains(line, "/velmaro/");
}

namespace {

void applyReportLine(std::string_view line, int number, Values& record) {
  const Phrases& ph = phrases();
  // a: the second line is the test title (or, without a title line, the
  // first line after the sign-in).
  if (number == 2) record.test = line;
  // b: the local-copy path: "<grade digit> Оценка<name group>Дата <date> <time>.txt".
  // (Both spellings of the path hold "velmaro": most lines are passed over
  // after one search.)
  if (contains(line, "velmaro") && isLocalCopyLine(line)) {
    // Cut positions count from 1; an absent phrase counts as position 0.
    std::string_view part = cut(line, position(line, ph.grade) + ph.grade.size() - 1);
    std::size_t end = part.find(ph.date);
    record.student = end == std::string_view::npos ? std::string_view{} : part.substr(0, end);
    record.dateTime = cut(line, position(line, ph.date) + ph.date.size() - 1, 18);
  }
  // c and d both need "Тест" in the line (the phrase of c begins with it).
  if (contains(line, ph.test)) {
    // c: the number of right answers, with the blank behind the phrase.
    if (contains(line, ph.result)) record.score = cut(line, ph.result.size());
    // d: the grade digit behind "Ваша оценка".
    if (contains(line, ph.yourGrade))
      record.grade = cut(line, position(line, ph.yourGrade) + ph.yourGrade.size() - 1);
  }
  // e: the title of a test the student picked.
  if (contains(line, ph.chosen)) record.test = cut(line, ph.chosen.size());
}

}  // namespace

void parseReport(std::string_view bytes, ReportRecord& record) {
  Values values = valuesOf(record);
  int number = 0;
  velmaro::forEachLine(bytes, [&](std::string_view line) { applyReportLine(line, ++number, values); });
  record = recordOf(values);
}

std::string tooLargeText() {
  return "Отчет не прочитан: файл больше "_w + std::to_string(velmaro::kMaxReadBytes >> 20) + " МБ"_w;
}

namespace {

// The row of a report found too large to read: it names the file.
ReportRecord tooLargeRow(std::string_view path) {
  return ReportRecord(path, velmaro::pathTo1251(std::filesystem::path(path).filename()), tooLargeText(), {},
                      {}, {});
}

}  // namespace

velmaro::Status parseReportFile(const ReportFolder& folder, ReportRecord& record) {
  velmaro::FileBytes bytes = folder.read(record);
  if (bytes.failure == velmaro::ReadFailure::TooLarge) {
    record = tooLargeRow(record.path());
    return {};
  }
  if (!bytes.ok())
    return velmaro::Status::failure(velmaro::readFailureText(bytes, std::filesystem::path(record.path())));
  parseReport(bytes.bytes, record);
  return {};
}

velmaro::Status readReportRow(const ReportFolder& folder, std::string_view name, RowReading& room,
                              ReportRecord& row) {
  room.path.assign(folder.prefix());
  room.path += name;
  const std::string& path = room.path;
  velmaro::FileBytes& bytes = room.bytes;
  folder.readName(name, bytes);
  if (bytes.failure == velmaro::ReadFailure::TooLarge) {
    row = tooLargeRow(path);
    return {};
  }
  if (!bytes.ok()) {
    row = ReportRecord(path);
    return velmaro::Status::failure(velmaro::readFailureText(bytes, std::filesystem::path(path)));
  }
  Values values{path, {}, {}, {}, {}, {}};
  int number = 0;
  velmaro::forEachLine(bytes.bytes, [&](std::string_view line) { applyReportLine(line, ++number, values); });
  row = recordOf(values);
  return {};
}

ReportRecord::ReportRecord(std::string_view path, std::string_view student, std::string_view test,
                           std::string_view score, std::string_view grade, std::string_view dateTime) {
  const std::string_view values[kFields] = {path, student, test, score, grade, dateTime};
  const std::string& mark = velmaro::kSheetCutMark;
  // How much of each value is kept before the mark; the mark follows when
  // the value was cut.
  std::size_t kept[kFields];
  std::size_t size = 0;
  for (int f = 0; f < kFields; ++f) {
    const bool cut = f != kPath && values[f].size() > kJournalCellMax;
    kept[f] = cut ? kJournalCellMax - mark.size() : values[f].size();
    size += cut ? kJournalCellMax : kept[f];
  }
  if (size > UINT32_MAX) throw std::length_error("report record");
  text_ = size ? std::make_unique_for_overwrite<char[]>(size) : nullptr;
  char* at = text_.get();
  for (int f = 0; f < kFields; ++f) {
    at = std::copy_n(values[f].data(), kept[f], at);
    if (kept[f] < values[f].size()) at = std::copy(mark.begin(), mark.end(), at);
    end_[f] = static_cast<std::uint32_t>(at - text_.get());
  }
}

ReportRecord::ReportRecord(const ReportRecord& other)
    : ReportRecord(other.path(), other.student(), other.test(), other.score(), other.grade(),
                   other.dateTime()) {}

ReportRecord& ReportRecord::operator=(const ReportRecord& other) {
  if (this != &other) *this = ReportRecord(other);
  return *this;
}

bool ReportRecord::operator==(const ReportRecord& other) const {
  return std::equal(std::begin(end_), std::end(end_), std::begin(other.end_)) &&
         std::equal(text_.get(), text_.get() + end_[kFields - 1], other.text_.get());
}

}  // namespace gradebook
