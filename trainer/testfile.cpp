#include "trainer/testfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "common/clock.h"
#include "common/cp1251.h"
#include "common/format.h"
#include "common/scramble.h"
#include "common/textfile.h"
#include "common/textinput.h"
#include "trainer/draw.h"

namespace trainer {

using namespace velmaro::literals;

namespace {
// The size test comes first because the subtraction is unsigned: with a string shorter than the
// tail it would wrap to a huge offset.
bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Skipped only fills the value here. The status alone tells a failure from a skipped load, so
// callers must test it first.
velmaro::Result<TestLoad> failed(std::string message) {
  return {TestLoad::Skipped, velmaro::Status::failure(std::move(message))};
}
}  // namespace

void dekoder(std::string& line, FileForm form) {
  if (form == FileForm::Scrambled) line = velmaro::dekoderstr(line);
}

std::string missingTestMessage() {
  return "Ошибка! Файл базы теста не найден правильная работа программы не возможна. Измените настройки "_w;
}

std::string badHeaderMessage() {
  return "Ошибка! Файл базы теста поврежден: в строках 2, 3 и 4 должны стоять числа. Тест не загружен. "_w;
}

std::string tooManyQuestionsMessage() {
  return "Ошибка! В файле базы теста больше 100 вопросов. Тест не загружен. "_w;
}

FileForm fileFormFor(std::string_view path) {
  return endsWith(path, ".txt") ? FileForm::Plain : FileForm::Scrambled;
}

velmaro::Status decodeTestLines(std::vector<std::string>& lines, FileForm form,
                                const std::filesystem::path& path) {
  for (std::size_t i = kFirstQuestionLine - 2; i < lines.size(); ++i) dekoder(lines[i], form);
  // Whether a test was written in UTF-8 shows only in its decoded text.
  const velmaro::Status converted = velmaro::linesTo1251(lines, path);
  if (!converted) return velmaro::Status::failure("Ошибка! "_w + converted.error() + " Тест не загружен. "_w);
  return {};
}

velmaro::Result<std::vector<std::string>> readTestLines(const std::filesystem::path& path, FileForm form) {
  auto read = velmaro::readLines(path);
  if (read.ok()) read.status = decodeTestLines(read.value, form, path);
  return read;
}

TestText parseTest(const std::vector<std::string>& lines, FileForm form) {
  TestText text;
  text.fileForm = form;
  text.lineCount = lines.size();
  // A line past the end reads as empty, so a file that is too short is refused through its missing
  // numbers, not by a length check.
  auto line = [&](std::size_t i) -> std::string { return i < lines.size() ? lines[i] : std::string(); };
  text.os3 = velmaro::parseInt(line(0));
  text.os4 = velmaro::parseInt(line(1));
  text.os5 = velmaro::parseInt(line(2));
  text.vrzd = velmaro::parseReal(line(3));
  text.nametst = line(kFirstQuestionLine - 2);

  // Questions follow up to the end of the file; a block cut short by it
  // still counts as a question.
  for (std::size_t at = kFirstQuestionLine - 1; at < lines.size(); at += kFieldsPerQuestion) {
    QuestionText& q = text.questions.emplace_back();
    q.line = static_cast<int>(at) + 1;
    // With 14 lines in the file, the question at index 5 has all six lines and the one at index 11
    // has min(6, 14 - 11) = 3; its other three fields stay empty.
    q.present = static_cast<int>(std::min<std::size_t>(kFieldsPerQuestion, lines.size() - at));
    for (int f = 0; f < q.present; ++f) q.fields[f] = lines[at + f];
  }
  return text;
}

LoadFault loadFault(const TestText& text) {
  if (!text.os3) return LoadFault::FirstLine;
  if (!text.os4 || !text.os5 || !text.vrzd) return LoadFault::Header;
  if (text.questions.size() > static_cast<std::size_t>(kMaxQuestions)) return LoadFault::TooManyQuestions;
  return LoadFault::None;
}

// Only truly empty strings count, so an answer of one space makes a four-answer question. A block
// cut short after its text has four empty answers and counts as typed.
bool typedAnswer(const std::string& otv1, const std::string& otv2, const std::string& otv3,
                 const std::string& otv4) {
  return otv1.empty() && otv2.empty() && otv3.empty() && otv4.empty();
}

std::optional<int> rightAnswerNumber(const std::string& otvprav) { return velmaro::parseInt(otvprav); }

velmaro::Result<TestLoad> loadTestFile(TestBase& test, const std::string& path,
                                       const std::filesystem::path& folder) {
  // Counted before the first return, so even a skipped load tells the windows to look again.
  ++test.revision;
  test.kozlik.clear();
  // This is a success with nothing loaded, and it leaves `fileForm` as it was; a caller has to
  // look at the value to tell it from a real load.
  if (path.size() < 3) return {TestLoad::Skipped, {}};
  test.fileForm = fileFormFor(path);

  // An absolute path replaces `folder` in this join; a relative one is appended to it.
  const std::filesystem::path file = folder / velmaro::pathFrom1251(path);
  // Reading and decoding are separate steps here, unlike in readTestLines, so that an unreadable
  // file gets the missing-file message while a conversion error keeps its own text.
  auto read = velmaro::readLines(file);
  if (!read.ok()) return failed(missingTestMessage());
  // A UTF-8 file with a character the test cannot hold: the message names
  // the file and the line.
  const velmaro::Status decoded = decodeTestLines(read.value, test.fileForm, file);
  if (!decoded) return failed(decoded.error());
  TestText text = parseTest(read.value, test.fileForm);
  switch (loadFault(text)) {
    case LoadFault::None:
      break;
    case LoadFault::FirstLine:
      return failed(missingTestMessage());
    case LoadFault::Header:
      return failed(badHeaderMessage());
    case LoadFault::TooManyQuestions:
      return failed(tooManyQuestionsMessage());
  }

  // No fault: the test in memory is replaced.
  test.os3 = *text.os3;
  // The optionals can be dereferenced because loadFault returned None, which it does only when all
  // four numbers are present.
  test.os4 = *text.os4;
  test.os5 = *text.os5;
  test.vrzd = *text.vrzd;
  test.nametst = std::move(text.nametst);
  test.kolvopr = static_cast<int>(text.questions.size());
  // The order must match QuestionText::fields and the list in testFileLines, or a saved test would
  // come back with its fields swapped.
  std::array<std::string, kMaxQuestions + 1>* fields[] = {&test.vprnext, &test.otv1, &test.otv2,
                                                          &test.otv3,    &test.otv4, &test.otvprav};
  for (int k = 1; k <= test.kolvopr; ++k) {
    QuestionText& q = text.questions[k - 1];
    for (int f = 0; f < kFieldsPerQuestion; ++f) (*fields[f])[k] = std::move(q.fields[f]);
  }
  // Must follow the assignment of `kolvopr`, which sets how many positions are drawn.
  drawOrder(test);
  return {TestLoad::Loaded, {}};
}

std::vector<std::string> testFileLines(const TestBase& test) {
  std::vector<std::string> lines = {std::to_string(test.os3), std::to_string(test.os4),
                                    std::to_string(test.os5), velmaro::formatReal(test.vrzd), test.nametst};
  // Two questions make 5 + 2 * 6 = 17 lines. A last block that was cut short when loaded is
  // written out with all six.
  lines.reserve(kFirstQuestionLine - 1 + static_cast<std::size_t>(test.kolvopr) * kFieldsPerQuestion);
  for (int k = 1; k <= test.kolvopr; ++k) {
    for (const auto* field : {&test.vprnext, &test.otv1, &test.otv2, &test.otv3, &test.otv4, &test.otvprav})
      lines.push_back((*field)[k]);
  }
  return lines;
}

namespace {
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
}

TextLayout layoutOf(std::string_view bytes, FileForm form) {
  TextLayout layout;
  layout.mark = bytes.starts_with(kUtf8Mark);
  const std::size_t lf = bytes.find('\n');
  // The test for lf > 0 keeps a line feed at the very start from reading the byte before the text.
  // Without any line feed the default, CR LF, stands.
  if (lf != std::string_view::npos) layout.crlf = lf > 0 && bytes[lf - 1] == '\r';
  layout.lastLineEnded = bytes.empty() || bytes.back() == '\n';
  std::vector<std::string> lines = velmaro::splitLines(bytes);
  for (std::size_t i = kFirstQuestionLine - 2; i < lines.size(); ++i) dekoder(lines[i], form);
  layout.utf8 = velmaro::detectEncoding(velmaro::joinLines(lines)) == velmaro::TextEncoding::Utf8;
  return layout;
}

std::string layOut(const std::vector<std::string>& lines, FileForm form, const TextLayout& layout) {
  const std::string_view end = layout.crlf ? "\r\n" : "\n";
  std::string bytes(layout.mark ? kUtf8Mark : std::string_view());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Conversion comes before scrambling because the loader undoes them in the opposite order: it
    // unscrambles first, then judges the encoding.
    std::string line = layout.utf8 ? velmaro::toUtf8(lines[i]) : lines[i];
    if (i >= kFirstQuestionLine - 2 && form == FileForm::Scrambled) line = velmaro::koderstr(line);
    bytes += line;
    // Between lines an end is always written; after the last one only if the file had it, so "a",
    // "b" can end as "a\nb" or "a\nb\n".
    if (i + 1 < lines.size() || layout.lastLineEnded) bytes += end;
  }
  return bytes;
}

velmaro::Status writeTestFile(const std::filesystem::path& file, const TestBase& test) {
  // A file its owner made read-only stays as it is, also for root, who
  // could write it anyway.
  struct stat st {};
  // Mode 0444 has no write bit and is refused at once; 0644 goes on to the access check for this
  // user. A file that does not exist fails stat and passes through to be created.
  if (::stat(file.c_str(), &st) == 0 && ((st.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0))
    return velmaro::Status::failure("Файл "_w + velmaro::pathTo1251(file) + " доступен только для чтения."_w,
                                    EACCES);
  TextLayout layout;
  if (auto now = velmaro::readFileBytes(file); now.ok()) layout = layoutOf(now.value, test.fileForm);
  return velmaro::writeFileAtomic(file, layOut(testFileLines(test), test.fileForm, layout),
                                  velmaro::LinkRule::KeepLink);
}

void drawOrder(TestBase& test) {
  const int count = test.kolvopr;
  // Slot 0 is left out, as positions count from 1. With three questions, u = 0.25 gives 0.5,
  // rounded to 0, so position 1; u = 0.75 gives 1.5, rounded to 2, so position 3.
  drawUntilFree(std::span(test.zdn).subspan(1, static_cast<std::size_t>(count)),
                [count](double u) { return static_cast<int>(velmaro::roundEven(u * (count - 1))) + 1; });
  test.kozlik.clear();
  for (int p = 1; p <= count; ++p) test.kozlik += " " + std::to_string(test.zdn[p]);
}

std::optional<std::string> koderTarget(const std::string& source) {
  // Five characters leave at least one before the new ending: "a.txt" becomes "a.dat". The four
  // that are cut off are not looked at.
  if (source.size() < 5) return std::nullopt;
  return source.substr(0, source.size() - 4) + ".dat";
}

// Folder names in the path count too, and the match is case-sensitive.
bool koderAllowed(const std::string& source) { return source.find(".dat") == std::string::npos; }

velmaro::Status koder(const std::string& source, const std::string& target) {
  // A UTF-8 source is scrambled as the Windows-1251 text it stands for.
  auto read = velmaro::readTextFile(velmaro::pathFrom1251(source));
  if (!read.ok()) return read.status;
  std::vector<std::string> out = velmaro::splitLines(read.value);
  for (std::size_t i = 4; i < out.size(); ++i) out[i] = velmaro::koderstr(out[i]);
  return velmaro::writeLines(velmaro::pathFrom1251(target), out);
}

}  // namespace trainer
