#include "gradebook/journalfile.h"

#include <climits>
#include <unordered_set>
#include <utility>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "common/textinput.h"

namespace gradebook {

namespace fs = std::filesystem;
using namespace velmaro::literals;

namespace {

// The fixed words of the file, Windows-1251.
struct Keys {
  std::string title = "Журнал оценок Velmaro"_w;
  std::string version = "Версия: "_w;
  std::string rows = "Записей: "_w;
  std::string path = "Отчет: "_w;
  std::string student = "Фамилия Имя: "_w;
  std::string test = "Название теста: "_w;
  std::string score = "Бал: "_w;
  std::string grade = "Оцен: "_w;
  std::string dateTime = "Дата/Время: "_w;
  std::string questions = "Вопросов с ошибками: "_w;
  std::string question = "Вопрос: "_w;
  std::string errors = "Ошибок: "_w;
  std::string end = "Конец журнала"_w;
};

const Keys& keys() {
  static const Keys k;
  return k;
}

constexpr std::string_view kVersion = "1";
constexpr std::size_t kLinesPerRow = 6;
constexpr std::size_t kLinesPerQuestion = 2;

void putByte(std::string& out, unsigned char b) {
  static const char hex[] = "0123456789ABCDEF";
  out += '%';
  out += hex[b >> 4];
  out += hex[b & 15];
}

bool needsEscape(char c) { return c == '%' || c == '\r' || c == '\n'; }

std::string escapeText(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    if (needsEscape(c)) putByte(out, static_cast<unsigned char>(c));
    else out += c;
  }
  return out;
}

// The length of the UTF-8 sequence that `lead` begins, 0 for a byte that
// begins none.
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// A file system name (UTF-8 as a rule, any bytes in fact) as the path value.
std::string escapePath(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    const auto b = static_cast<unsigned char>(name[i]);
    if (b < 0x80) {
      if (needsEscape(name[i])) putByte(out, b);
      else out += name[i];
      ++i;
      continue;
    }
    const std::size_t n = sequenceLength(b);
    if (n > 0 && i + n <= name.size() && velmaro::isWellFormedUtf8(name.substr(i, n))) {
      char32_t cp = b & (0x7F >> n);
      for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(name[i + k]) & 0x3F);
      const int code = velmaro::codePointTo1251(cp);
      if (code >= 0) {
        out += static_cast<char>(code);
        i += n;
        continue;
      }
    }
    // No Windows-1251 form: the bytes as they are.
    const std::size_t end = n > 0 && i + n <= name.size() ? i + n : i + 1;
    for (; i < end; ++i) putByte(out, static_cast<unsigned char>(name[i]));
  }
  return out;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Undoes the escapes; the bytes that are not escapes go through `plain`.
// False on a "%" that is not followed by two hexadecimal digits. Past
// `keep` bytes of `out` the rest of the value is checked but not kept.
template <class Plain>
bool unescape(std::string_view value, std::string& out, Plain plain, std::size_t keep = std::string::npos) {
  out.clear();
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') {
      if (out.size() < keep) plain(out, value[i]);
      continue;
    }
    const int hi = i + 1 < value.size() ? hexValue(value[i + 1]) : -1;
    const int lo = i + 2 < value.size() ? hexValue(value[i + 2]) : -1;
    if (hi < 0 || lo < 0) return false;
    if (out.size() < keep) out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

bool unescapeText(std::string_view value, std::string& out, std::size_t keep = std::string::npos) {
  return unescape(
      value, out, [](std::string& o, char c) { o += c; }, keep);
}

bool unescapePath(std::string_view value, std::string& out) {
  return unescape(value, out, [](std::string& o, char c) {
    if (static_cast<unsigned char>(c) < 0x80) o += c;
    else o += velmaro::toUtf8(std::string_view(&c, 1));
  });
}

// A count as the file writes it: decimal digits, no leading zero, at most
// `max`.
bool parseCount(std::string_view text, std::size_t max, std::size_t& out) {
  if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) return false;
  std::size_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  if (n > max) return false;
  out = n;
  return true;
}

// Reads the lines of a text one by one, as views into it; the first wrong
// line ends the reading.
class Reader {
 public:
  explicit Reader(std::string_view text) {
    velmaro::forEachLine(text, [this](std::string_view line) { lines_.push_back(line); });
  }

  bool exact(const std::string& line) { return next() && *current_ == line; }

  // The raw value of a "key: value" line.
  bool raw(const std::string& key, std::string_view& out) {
    if (!next() || !current_->starts_with(key)) return false;
    out = current_->substr(key.size());
    return true;
  }
  bool text(const std::string& key, std::string& out) {
    std::string_view v;
    return raw(key, v) && unescapeText(v, out);
  }
  // A journal cell's value: what the row keeps of it (the row cuts a longer
  // one), however long the line.
  bool cell(const std::string& key, std::string& out) {
    std::string_view v;
    return raw(key, v) && unescapeText(v, out, kJournalCellMax + 1);
  }
  // A count of items of `linesEach` lines that the lines left can hold.
  bool count(const std::string& key, std::size_t linesEach, std::size_t& out) {
    std::string_view v;
    return raw(key, v) && parseCount(v, (lines_.size() - at_) / linesEach, out);
  }

  // True when no line is left; else the next line is the wrong one.
  bool atEnd() { return !next(); }
  // The number (from 1) of the line found wrong: the last one read, or the
  // one missing after the end.
  std::size_t lineNumber() const { return current_ ? at_ : lines_.size() + 1; }

 private:
  bool next() {
    if (at_ >= lines_.size()) {
      current_ = nullptr;
      return false;
    }
    current_ = &lines_[at_++];
    return true;
  }
  std::vector<std::string_view> lines_;
  std::size_t at_ = 0;
  const std::string_view* current_ = nullptr;
};

}  // namespace

std::string formatJournalFile(const std::vector<ReportRecord>& journal,
                              const std::vector<ErrorTally>& errors) {
  const Keys& k = keys();
  std::vector<std::string> lines;
  lines.reserve(5 + journal.size() * kLinesPerRow + errors.size() * kLinesPerQuestion);
  lines.push_back(k.title);
  lines.push_back(k.version + std::string(kVersion));
  lines.push_back(k.rows + std::to_string(journal.size()));
  for (const ReportRecord& r : journal) {
    lines.push_back(k.path + escapePath(r.path()));
    lines.push_back(k.student + escapeText(r.student()));
    lines.push_back(k.test + escapeText(r.test()));
    lines.push_back(k.score + escapeText(r.score()));
    lines.push_back(k.grade + escapeText(r.grade()));
    lines.push_back(k.dateTime + escapeText(r.dateTime()));
  }
  lines.push_back(k.questions + std::to_string(errors.size()));
  for (const ErrorTally& e : errors) {
    lines.push_back(k.question + escapeText(e.text));
    lines.push_back(k.errors + std::to_string(e.count));
  }
  lines.push_back(k.end);
  return velmaro::joinLines(lines);
}

velmaro::Result<SavedJournal> parseJournalFile(std::string_view text, const fs::path& file) {
  const Keys& k = keys();
  velmaro::Result<SavedJournal> result;
  Reader in(text);
  auto refuse = [&] {
    result.value = {};
    result.status = velmaro::Status::failure("Файл "_w + velmaro::pathTo1251(file) +
                                             " не является журналом оценок или поврежден (строка "_w +
                                             std::to_string(in.lineNumber()) + ").");
    return result;
  };
  std::string_view version;
  std::size_t rows = 0;
  if (!in.exact(k.title) || !in.raw(k.version, version) || version != kVersion ||
      !in.count(k.rows, kLinesPerRow, rows))
    return refuse();
  auto& journal = result.value.journal;
  journal.resize(rows);
  for (ReportRecord& r : journal) {
    std::string_view escapedPath;
    std::string path, student, test, score, grade, dateTime;
    if (!in.raw(k.path, escapedPath) || !unescapePath(escapedPath, path) || !in.cell(k.student, student) ||
        !in.cell(k.test, test) || !in.cell(k.score, score) || !in.cell(k.grade, grade) ||
        !in.cell(k.dateTime, dateTime))
      return refuse();
    r = ReportRecord(path, student, test, score, grade, dateTime);
  }
  std::size_t questions = 0;
  if (!in.count(k.questions, kLinesPerQuestion, questions)) return refuse();
  auto& errors = result.value.errors;
  errors.resize(questions);
  std::unordered_set<std::string_view> seen;
  seen.reserve(questions);
  for (ErrorTally& e : errors) {
    std::string_view count;
    std::size_t n = 0;
    // One entry a question, as the analysis makes them (the list is made
    // to size first, so the texts do not move).
    if (!in.text(k.question, e.text) || !seen.insert(e.text).second || !in.raw(k.errors, count) ||
        !parseCount(count, INT_MAX, n) || n == 0)
      return refuse();
    e.count = static_cast<int>(n);
  }
  if (!in.exact(k.end) || !in.atEnd()) return refuse();
  orderTallies(errors);
  return result;
}

velmaro::Status saveJournalFile(const fs::path& file, const std::vector<ReportRecord>& journal,
                                const std::vector<ErrorTally>& errors) {
  return velmaro::writeFileAtomic(file, formatJournalFile(journal, errors));
}

velmaro::Result<SavedJournal> openJournalFile(const fs::path& file) {
  auto text = velmaro::readTextFile(file);
  if (!text) return {{}, text.status};
  return parseJournalFile(text.value, file);
}

fs::path withJournalExtension(const fs::path& chosen) {
  const std::string& name = chosen.native();
  if (name.size() >= 4) {
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (ext == ".jrn") return chosen;
  }
  fs::path named = chosen;
  named += ".jrn";
  return named;
}

}  // namespace gradebook
