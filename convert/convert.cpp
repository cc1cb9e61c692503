/*
 * Runs one conversion between a question bank and a Velmaro test, and words what the user is told
 * about it. run() reads the input and picks the direction from its bytes, unless the request names
 * a source format. Both directions pass through a Bank: one side fills it, the other writes it
 * out. The findings gathered on the way go into the Conversion first, sorted by line, and the
 * summary line comes last. A failure at any step returns at once through unreadable(), with a
 * Conversion that holds just the error.
 */
#include "convert/convert.h"

#include <algorithm>
#include <filesystem>

#include "common/cp1251.h"
#include "common/format.h"
#include "common/textfile.h"
#include "common/textinput.h"
#include "convert/aiken.h"
#include "convert/gift.h"
#include "convert/moodlexml.h"
#include "trainer/media.h"

namespace convert {

namespace fs = std::filesystem;

namespace {

const char* formatTitle(BankFormat f) {
  switch (f) {
    case BankFormat::Gift:
      return "GIFT";
    case BankFormat::Aiken:
      return "Aiken";
    case BankFormat::MoodleXml:
      return "XML платформы";
  }
  return "";
}

// The path as the trainer holds it: absolute, Windows-1251; its ending
// decides the form and its media folder.
std::string trainerPath(const std::string& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  // The error_code overload does not throw; when no absolute path can be made, the path goes on as
  // it was given.
  if (ec) absolute = path;
  return velmaro::pathTo1251(absolute);
}

std::string where(const std::string& file, int line) {
  return line > 0 ? file + ":" + std::to_string(line) + ": " : file + ": ";
}

// Takes the findings by value because it sorts them. The sort is stable, so two findings on one
// line keep the order in which they were made. One finding is enough to set the outcome to
// Skipped, so call this before the summary is added and before a stricter outcome is set.
void report(Conversion& c, const std::string& file, std::vector<Finding> findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  for (const Finding& f : findings) c.lines.push_back(where(file, f.line) + "предупреждение: " + f.text);
  if (!findings.empty()) c.outcome = Outcome::Skipped;
}

// Starts a new Conversion, so findings reported earlier do not appear beside the error. It also
// serves failed writes, where `file` is the output.
Conversion unreadable(const std::string& file, int line, const std::string& why) {
  Conversion c;
  c.outcome = Outcome::Unreadable;
  c.lines.push_back(where(file, line) + "ошибка: " + why);
  return c;
}

// The path holds the system's bytes, so the name goes through Windows-1251 to become UTF-8.
std::string stem(const std::string& path) {
  return velmaro::toUtf8(velmaro::pathTo1251(fs::path(path).stem()));
}

// The skipped number is derived, not counted: 12 seen and 9 carried gives 3. The caller must
// therefore count `carried` among the same questions as `seen`.
std::string counts(const char* what, int seen, int carried) {
  return std::string("итог: вопросов в ") + what + " " + std::to_string(seen) + ", перенесено " +
         std::to_string(carried) + ", пропущено " + std::to_string(seen - carried);
}

Conversion bankToTest(const Request& r, const std::string& bytes) {
  // From here on the text is UTF-8 without a byte order mark. A mark left in would stand before
  // the "<?xml" that detectFormat() expects at the start.
  std::string text;
  if (velmaro::detectEncoding(bytes) == velmaro::TextEncoding::Utf8)
    text = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
  else text = velmaro::toUtf8(bytes);  // a bank saved in Windows-1251
  // A format the user named wins, and the text is then not examined at all.
  const auto format = r.from ? r.from : detectFormat(text);
  if (!format)
    return unreadable(
        r.input, 0,
        "формат банка не распознан (нет ни GIFT, ни Aiken, ни XML платформы); укажите его ключом "
        "--from gift|aiken|moodle-xml");
  Bank bank = *format == BankFormat::Gift    ? readGift(text)
              : *format == BankFormat::Aiken ? readAiken(text)
                                             : readMoodleXml(text);
  // A bank that failed as a whole stops here; single questions that could not be taken are in
  // bank.findings and do not stop the conversion.
  if (!bank.unreadable.empty()) return unreadable(r.input, bank.unreadableLine, bank.unreadable);

  // The Windows-1251 path serves to choose the form and the media folder; the file itself is
  // written under r.output.
  const std::string target = trainerPath(r.output);
  TestOptions options = r.test;
  options.form = trainer::fileFormFor(target);
  if (r.utf8 && options.form == trainer::FileForm::Scrambled)
    return unreadable(r.output, 0, "закодированный тест пишется только в Windows-1251: уберите ключ --utf8");
  // The input's file name is offered as a title only when the caller has set no fallback of its
  // own.
  if (options.fallbackTitle.empty()) options.fallbackTitle = stem(r.input);
  const MadeTest made = makeTest(bank, options);

  Conversion c;
  report(c, r.input, bank.findings);
  std::string summary =
      where(r.input, 0) + counts("банке", bank.seen, made.questions) + " (" + formatTitle(*format) + ")";
  // This holds even when there are no findings, as with an empty bank: the outcome is still
  // Skipped and an existing output file stays as it was.
  if (made.questions == 0) {
    c.outcome = Outcome::Skipped;
    c.lines.push_back(summary + "; тест не записан: в нём не было бы ни одного вопроса");
    return c;
  }
  std::string bytesOut;
  if (r.utf8) {
    // The lines of a made test are in Windows-1251, so the UTF-8 form converts each one and ends
    // it with a line feed.
    for (const std::string& line : made.lines) bytesOut += velmaro::toUtf8(line) + "\n";
  } else {
    bytesOut = velmaro::joinLines(made.lines);
  }
  if (const velmaro::Status s = velmaro::writeFileAtomic(r.output, bytesOut); !s.ok())
    return unreadable(r.output, 0, "тест не записан: " + velmaro::toUtf8(s.error()));
  summary += "; записан тест «" + r.output + "»: вопросов " + std::to_string(made.questions) +
             ", оценка 3 от " + std::to_string(made.grade3) + ", 4 от " + std::to_string(made.grade4) +
             ", 5 от " + std::to_string(made.grade5) + " правильных ответов, время " +
             velmaro::toUtf8(velmaro::formatReal(made.minutes)) + " мин";
  const auto folder = trainer::bazpapka(target);
  if (made.references > 0 && folder) {
    const fs::path dir = velmaro::pathFrom1251(*folder);
    const std::string folderName = velmaro::toUtf8(velmaro::pathTo1251(dir.filename()));
    // Files that came inside the bank are written out here, into a folder created if need be.
    // Without them the texts hold only references, and the user is told where to put the files.
    if (!made.media.empty()) {
      std::error_code ec;
      fs::create_directories(dir, ec);
      for (const MediaFile& m : made.media)
        if (const velmaro::Status s =
                velmaro::writeFileAtomic(dir / velmaro::pathFrom1251(velmaro::toCp1251(m.name)), m.bytes);
            !s.ok())
          return unreadable(r.output, 0, "файл «" + m.name + "» не записан: " + velmaro::toUtf8(s.error()));
      summary += "; файлы вопросов (" + std::to_string(made.media.size()) + ") записаны в папку «" +
                 folderName + "»";
    } else {
      summary += "; ссылок на файлы " + std::to_string(made.references) + ": положите эти файлы в папку «" +
                 folderName + "» рядом с тестом";
    }
  }
  c.lines.push_back(summary);
  return c;
}

Conversion testToBank(const Request& r) {
  // As in the other direction, the trainer's path decides how the lines are read and where media
  // are looked for, while r.input opens the file.
  const std::string source = trainerPath(r.input);
  auto lines = trainer::readTestLines(r.input, trainer::fileFormFor(source));
  if (!lines.ok()) return unreadable(r.input, 0, velmaro::toUtf8(lines.status.error()));
  Bank bank = bankFromTest(lines.value, source);
  if (!r.test.title.empty()) bank.title = r.test.title;

  std::optional<BankFormat> format = r.to;
  // Lowercases ASCII letters only, which is enough for the three endings compared below:
  // "BANK.XML" gives ".xml".
  const std::string ext = [&] {
    std::string e = fs::path(r.output).extension().string();
    for (char& ch : e) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    return e;
  }();
  // An explicit r.to goes before the ending of the output's name.
  if (!format)
    format = ext == ".gift"  ? std::optional(BankFormat::Gift)
             : ext == ".xml" ? std::optional(BankFormat::MoodleXml)
             : ext == ".txt" ? std::optional(BankFormat::Aiken)
                             : std::nullopt;
  if (!format)
    return unreadable(
        r.output, 0,
        "формат банка не ясен из имени (*.gift — GIFT, *.txt — Aiken, *.xml — XML платформы); укажите "
        "его ключом --to gift|aiken|moodle-xml");
  // A second Bank that only collects what writeAiken() reports, kept apart so that its findings
  // can be counted without those already made while reading the test.
  Bank findings;
  std::string out;
  int carried = static_cast<int>(bank.questions.size());
  switch (*format) {
    case BankFormat::Gift:
      out = writeGift(bank);
      break;
    case BankFormat::MoodleXml:
      out = writeMoodleXml(bank);
      break;
    case BankFormat::Aiken: {
      out = writeAiken(bank, findings);
      // Each finding of the Aiken writer counts as one question left out: 10 questions and 2
      // findings leave 8 carried.
      carried -= static_cast<int>(findings.findings.size());
      break;
    }
  }
  // Merged before report(), so that the findings of reading and of writing come out in one order
  // by line.
  bank.findings.insert(bank.findings.end(), findings.findings.begin(), findings.findings.end());
  Conversion c;
  report(c, r.input, bank.findings);
  std::string summary = where(r.input, 0) + counts("тесте", bank.seen, carried);
  if (carried == 0) {
    c.outcome = Outcome::Skipped;
    c.lines.push_back(summary + "; банк не записан: в нём не было бы ни одного вопроса");
    return c;
  }
  if (const velmaro::Status s = velmaro::writeFileAtomic(r.output, out); !s.ok())
    return unreadable(r.output, 0, "банк не записан: " + velmaro::toUtf8(s.error()));
  summary += std::string("; записан банк «") + r.output + "» (" + formatTitle(*format) + ")";
  int withFiles = 0, references = 0;
  for (const Question& q : bank.questions) {
    withFiles += q.media.empty() ? 0 : 1;
    // The search result is a bool added to an int, so a question adds at most 1. The text is
    // turned back to Windows-1251 because the trainer's search works on that.
    references +=
        trainer::findMediaReference(velmaro::toCp1251(q.text)).result == trainer::MediaSearch::Found;
  }
  // Only XML carries the files themselves. In the other formats, or when no file was loaded for an
  // XML bank, the references are counted and the user is told about the folder.
  if (*format == BankFormat::MoodleXml && withFiles)
    summary += "; файлы вопросов вложены: " + std::to_string(withFiles);
  else if (references) {
    const auto folder = trainer::bazpapka(source);
    summary += "; ссылок на файлы " + std::to_string(references) + ": файлы лежат в папке «" +
               (folder ? velmaro::toUtf8(velmaro::pathTo1251(velmaro::pathFrom1251(*folder).filename()))
                       : std::string()) +
               "», на платформу их загружают отдельно";
  }
  c.lines.push_back(summary);
  return c;
}

}  // namespace

std::optional<BankFormat> formatNamed(const std::string& name) {
  if (name == "gift") return BankFormat::Gift;
  if (name == "aiken") return BankFormat::Aiken;
  if (name == "moodle-xml" || name == "xml") return BankFormat::MoodleXml;
  return std::nullopt;
}

std::optional<BankFormat> detectFormat(const std::string& text) {
  // The XML test looks only at the start of the text, since a "<quiz" further down could be part
  // of a question.
  const std::string start = trim(text.substr(0, 200));
  if (start.starts_with("<?xml") || start.starts_with("<quiz")) return BankFormat::MoodleXml;
  bool aiken = false, gift = false;
  velmaro::forEachLine(text, [&](std::string_view line) {
    const std::string l = trim(std::string(line));
    if (l.starts_with("ANSWER:")) aiken = true;
    if (l.starts_with("$CATEGORY:") || l.starts_with("::") || l.find('{') != std::string::npos) gift = true;
  });
  // Signs of GIFT outweigh an "ANSWER:" line: one "{" anywhere makes the text GIFT, even if it has
  // Aiken answers too. Text with neither sign gives nothing, and bankToTest() then asks for
  // --from.
  if (aiken && !gift) return BankFormat::Aiken;
  if (gift) return BankFormat::Gift;
  return std::nullopt;
}

bool looksLikeTest(const std::string& bytes) {
  std::vector<std::string> head;
  // The first 400 bytes are enough for the four header lines, and a large file is not split in
  // full. Fewer than four lines there means it is not a test.
  velmaro::forEachLine(std::string_view(bytes).substr(0, 400),
                       [&](std::string_view l) { head.emplace_back(l); });
  return head.size() >= 4 && velmaro::parseInt(head[0]) && velmaro::parseInt(head[1]) &&
         velmaro::parseInt(head[2]) && velmaro::parseReal(head[3]);
}

Conversion run(const Request& r) {
  auto bytes = velmaro::readFileBytes(r.input);
  if (!bytes.ok()) return unreadable(r.input, 0, velmaro::toUtf8(bytes.status.error()));
  std::error_code ec;
  // Writing over the input would destroy the source. When the output does not exist yet,
  // equivalent() reports an error through `ec` and returns false, so the conversion goes on.
  if (fs::equivalent(r.input, r.output, ec))
    return unreadable(r.output, 0, "файл, в который пишут, — тот же, из которого читают");
  // Both forms of a test keep their four header lines plain.
  const bool test = !r.from && looksLikeTest(bytes.value);
  // Naming a source format forces the bank direction, even for a bank whose first four lines
  // happen to be numbers.
  return test ? testToBank(r) : bankToTest(r, bytes.value);
}

}  // namespace convert
