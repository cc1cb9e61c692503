#include "check/findings.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "common/cp1251.h"
#include "common/format.h"
#include "common/textfile.h"
#include "common/textinput.h"
#include "trainer/grading.h"
#include "trainer/media.h"

namespace check {

using namespace velmaro::literals;
namespace fs = std::filesystem;

namespace {

// The lines of a file judged one by one: the header, 100 questions, the
// one after them and a question's lines to realign by.
constexpr std::size_t kLinesJudged =
    5 + trainer::kFieldsPerQuestion * (trainer::kMaxQuestions + 2) + trainer::kFieldsPerQuestion;

// The lengths the help window promises a teacher.
constexpr std::size_t kTitleLimit = 255;
constexpr std::size_t kQuestionLimit = 255;
constexpr std::size_t kAnswerLimit = 100;
constexpr double kMinutesPerDay = 24 * 60;
constexpr std::size_t kQuoteLimit = 60;

std::string num(long long v) { return std::to_string(v); }

// A line of the file quoted in a finding: control characters shown as \xNN
// so a file cannot steer the terminal, and a long line cut short.
std::string inQuotes(const std::string& text) {
  if (text.empty()) return "пустая строка"_w;
  std::string out = "\xAB";  // «
  std::size_t shown = 0;
  for (unsigned char c : text) {
    if (shown++ == kQuoteLimit) {
      out += "\x85";  // …
      break;
    }
    if (c < 32 || c == 127) {
      static const char hex[] = "0123456789ABCDEF";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\xBB";  // »
}

// Findings in the order of their lines; those of one line keep their order.
void inLineOrder(std::vector<Finding>& findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

std::string question(int k) { return "вопрос "_w + num(k) + ": "; }

class Checker {
 public:
  Checker(const std::vector<std::string>& lines, const TestPlace& place)
      : place_(place),
        all_(lines),
        lines_(lines.size()),
        rawHeader_(lines.begin(), lines.begin() + std::min<std::size_t>(4, lines.size())) {
    result_.text = trainer::parseTest(lines, trainer::fileFormFor(place.path));
    cut_ = place.totalLines > lines.size();
    result_.questionsInFile =
        cut_ ? (place.totalLines - 5 + trainer::kFieldsPerQuestion - 1) / trainer::kFieldsPerQuestion
             : result_.text.questions.size();
  }

  CheckedTest run() {
    fileName();
    realign();
    if (!cut_) result_.questionsInFile = result_.text.questions.size();
    header();
    const auto& qs = result_.text.questions;
    const std::size_t real = realQuestions();
    for (std::size_t i = 0; i < real; ++i) {
      // Past the lines read of a file too long for the trainer, a block may
      // be cut by the reading, not by the file: it is not judged.
      if (cut_ && i == static_cast<std::size_t>(trainer::kMaxQuestions)) break;
      if (!shifted_[i]) questionBlock(static_cast<int>(i) + 1, qs[i]);
    }
    if (real < qs.size() && !cut_) trailingEmpty(static_cast<int>(real) + 1);
    if (result_.questionsInFile > static_cast<std::size_t>(trainer::kMaxQuestions))
      error(qs[trainer::kMaxQuestions].line, "в тесте больше 100 вопросов (всего "_w +
                                                 num(result_.questionsInFile) +
                                                 "), тренажёр не загрузит его"_w);
    thresholds();
    inLineOrder(result_.findings);
    return std::move(result_);
  }

 private:
  void error(int line, std::string text) {
    result_.findings.push_back({line, Severity::Error, std::move(text)});
  }
  void warning(int line, std::string text) {
    result_.findings.push_back({line, Severity::Warning, std::move(text)});
  }

  void fileName() {
    const std::string& p = place_.path;
    if (p.size() >= 4 && result_.text.fileForm == trainer::FileForm::Scrambled &&
        velmaro::upper1251(p.substr(p.size() - 4)) == ".TXT")
      warning(1, "имя файла кончается на "_w + inQuotes(p.substr(p.size() - 4)) +
                     ", а не на «.txt»: тренажёр читает такой файл как закодированный; обычный тест "
                     "назовите *.txt"_w);
  }

  // Six lines from `at` (counted from 0) that read as a question: a text,
  // then four answers with the number of the right one, or four empty
  // answers with the expected text.
  bool looksLikeQuestion(std::size_t at) const {
    if (at + trainer::kFieldsPerQuestion > all_.size()) return false;
    const std::string* f = &all_[at];
    if (f[0].empty()) return false;
    if (trainer::typedAnswer(f[1], f[2], f[3], f[4])) return !f[5].empty();
    const auto right = trainer::rightAnswerNumber(f[5]);
    return !f[1].empty() && !f[2].empty() && !f[3].empty() && !f[4].empty() && right && *right >= 1 &&
           *right <= 4;
  }
  // Questions from `at` on, as far as can be told: this one and the next,
  // or this one and the end of the file.
  bool questionsFrom(std::size_t at) const {
    if (!looksLikeQuestion(at)) return false;
    const std::size_t next = at + trainer::kFieldsPerQuestion;
    if (next >= all_.size() || looksLikeQuestion(next)) return true;
    for (std::size_t i = next; i < all_.size(); ++i)
      if (!all_[i].empty()) return false;
    return true;  // only the empty lines that end a file
  }

  // Where a line missing or left over shifts the questions, the blocks are
  // taken where the questions really begin; the shift is told once, at the
  // question where it begins.
  void realign() {
    shifted_.assign(result_.text.questions.size(), false);
    const std::size_t first = trainer::kFirstQuestionLine - 1;
    if (all_.size() <= first) return;
    std::size_t at = first;
    bool moved = false;
    if (!looksLikeQuestion(first) && !questionsFrom(first + trainer::kFieldsPerQuestion) &&
        questionsFrom(first - 1)) {
      error(static_cast<int>(first), "нет строки с названием теста: строка "_w + num(first) + " "_w +
                                         inQuotes(all_[first - 1]) + " — уже текст первого вопроса"_w +
                                         onFromHere());
      titleMissing_ = true;
      at = first - 1;
      moved = true;
    }
    std::vector<trainer::QuestionText> blocks;
    std::vector<bool> shifted;
    const std::size_t last =
        cut_ ? first + trainer::kFieldsPerQuestion * trainer::kMaxQuestions : all_.size();
    while (at < all_.size()) {
      trainer::QuestionText& q = blocks.emplace_back();
      q.line = static_cast<int>(at) + 1;
      std::size_t length = trainer::kFieldsPerQuestion;
      bool shift = false;
      if (at < last && !looksLikeQuestion(at) && !questionsFrom(at + length)) {
        for (const int d : {-1, 1, -2, 2}) {
          const std::size_t next = at + length + static_cast<std::size_t>(d);
          if (!questionsFrom(next)) continue;
          told(static_cast<int>(blocks.size()), q.line, d, next);
          length = next - at;
          shift = moved = true;
          break;
        }
      }
      q.present = static_cast<int>(std::min(length, all_.size() - at));
      for (int f = 0; f < q.present && f < trainer::kFieldsPerQuestion; ++f) q.fields[f] = all_[at + f];
      q.present = std::min(q.present, trainer::kFieldsPerQuestion);
      shifted.push_back(shift);
      at += length;
    }
    if (!moved) return;
    result_.text.questions = std::move(blocks);
    shifted_ = std::move(shifted);
  }

  void told(int k, int line, int d, std::size_t next) {
    static const char* const kHow[] = {"не хватает двух строк", "не хватает строки", "", "лишняя строка",
                                       "две лишние строки"};
    const int expected = line + trainer::kFieldsPerQuestion;
    error(line, question(k) + "похоже, в вопросе "_w + velmaro::toCp1251(kHow[d + 2]) +
                    " — следующий вопрос "_w + inQuotes(all_[next]) +
                    (d < 0 ? " начинается уже со строки "_w : " начинается лишь со строки "_w) +
                    num(static_cast<long long>(next) + 1) + ", а не "_w + num(expected) + onFromHere());
  }

  static std::string onFromHere() { return "; дальше файл проверен с этой строки"_w; }

  void header() {
    const trainer::TestText& t = result_.text;
    if (lines_ == 0) {
      error(1, "файл пуст, тренажёр не загрузит тест"_w);
      return;
    }
    static const char* const kWhat[4] = {"число правильных ответов для оценки 3",
                                         "число правильных ответов для оценки 4",
                                         "число правильных ответов для оценки 5", "время на тест в минутах"};
    const bool numbers[4] = {bool(t.os3), bool(t.os4), bool(t.os5), bool(t.vrzd)};
    for (std::size_t i = 0; i < 4 && i < lines_; ++i) {
      if (numbers[i]) continue;
      const char* shape = i < 3 ? "целое число" : "число (целое или с десятичной запятой)";
      error(static_cast<int>(i) + 1, "строка "_w + num(i + 1) + " — "_w + velmaro::toCp1251(kWhat[i]) +
                                         ", в ней должно стоять "_w + velmaro::toCp1251(shape) +
                                         ", а стоит "_w + inQuotes(headerLine(i)) +
                                         "; тренажёр не загрузит тест"_w);
    }
    if (lines_ < 4) {
      error(static_cast<int>(lines_) + 1, "файл кончается после строки "_w + num(lines_) +
                                              ", а в начале теста пять строк (оценки 3, 4, 5, время, "
                                              "название); тренажёр не загрузит тест"_w);
      return;
    }
    if (lines_ == 4) {
      error(5, "нет строки 5 с названием теста"_w);
      return;
    }
    if (titleMissing_) {
      // Told where the questions were realigned.
    } else if (t.nametst.empty()) warning(5, "название теста пусто"_w);
    else if (t.nametst.size() > kTitleLimit) warning(5, tooLong("название теста"_w, t.nametst, kTitleLimit));
    if (t.questions.empty()) warning(5, "в тесте нет ни одного вопроса"_w);
    if (t.vrzd && *t.vrzd <= 0)
      warning(4, "время на тест "_w + velmaro::formatReal(*t.vrzd) + " мин: тест кончится, едва начавшись"_w);
    else if (t.vrzd && *t.vrzd > kMinutesPerDay)
      warning(4, "время на тест "_w + velmaro::formatReal(*t.vrzd) + " мин — больше суток"_w);
  }

  // Header lines are never scrambled, so the raw value is what the file holds.
  std::string headerLine(std::size_t i) const {
    return i < rawHeader_.size() ? rawHeader_[i] : std::string();
  }

  static std::string tooLong(const std::string& what, const std::string& text, std::size_t limit) {
    return what + " длиннее "_w + num(limit) + " знаков ("_w + num(text.size()) + ")";
  }

  // Questions before the empty blocks that end the file: a trailing empty
  // line becomes a question of its own in the trainer.
  std::size_t realQuestions() const {
    const auto& qs = result_.text.questions;
    std::size_t n = qs.size();
    while (n > 0) {
      const trainer::QuestionText& q = qs[n - 1];
      if (!std::all_of(q.fields.begin(), q.fields.end(), [](const std::string& f) { return f.empty(); }))
        break;
      --n;
    }
    return n;
  }

  void trailingEmpty(int firstEmpty) {
    const auto& qs = result_.text.questions;
    const int extra = static_cast<int>(qs.size()) - firstEmpty + 1;
    error(qs[firstEmpty - 1].line,
          "пустая строка после последнего вопроса: тренажёр сделает из пустых строк в конце файла "_w +
              (extra == 1 ? "лишний вопрос "_w + num(firstEmpty)
                          : "лишние вопросы "_w + num(firstEmpty) + "–"_w + num(qs.size())) +
              ", на который нельзя ответить; удалите их"_w);
  }

  void questionBlock(int k, const trainer::QuestionText& q) {
    const auto& f = q.fields;
    const std::string& text = f[0];
    if (q.present < trainer::kFieldsPerQuestion)
      error(q.line,
            question(k) + "вопрос оборван концом файла (строк в нём "_w + num(q.present) + " из 6)"_w);
    if (text.empty()) error(q.line, question(k) + "пустая строка вместо текста вопроса"_w);
    else if (text.size() > kQuestionLimit)
      warning(q.line, question(k) + tooLong("текст вопроса"_w, text, kQuestionLimit));
    media(k, q.line, text);

    const int rightLine = q.line + 5;
    if (trainer::typedAnswer(f[1], f[2], f[3], f[4])) {
      ++result_.typedQuestions;
      if (f[5].empty() && q.present == trainer::kFieldsPerQuestion)
        error(rightLine, question(k) +
                             "все четыре ответа пусты (ответ вводят с клавиатуры), а строка "
                             "правильного ответа пуста: ни один ответ не будет верным"_w);
      return;
    }
    int emptyAnswer = 0;
    for (int a = 1; a <= 4; ++a) {
      if (f[a].empty()) {
        if (!emptyAnswer) emptyAnswer = a;
        continue;
      }
      if (f[a].size() > kAnswerLimit)
        warning(q.line + a, question(k) + tooLong("ответ "_w + num(a), f[a], kAnswerLimit));
      // "—" fills the places of answers a question lacks (a bank with
      // fewer than four answers, converted): never right, alike on purpose.
      for (int b = 1; b < a && f[a] != "—"_w; ++b)
        if (f[b] == f[a]) {
          warning(q.line + a,
                  question(k) + "ответы "_w + num(b) + " и "_w + num(a) + " одинаковы: "_w + inQuotes(f[a]));
          break;
        }
    }
    if (emptyAnswer && q.line + emptyAnswer <= static_cast<int>(lines_))
      error(q.line + emptyAnswer,
            question(k) + "ответ "_w + num(emptyAnswer) +
                " пуст, а другие нет: лишняя или пропущенная строка сдвинула вопрос; "
                "пустыми бывают только все четыре ответа (ответ вводят с клавиатуры)"_w);
    if (q.present < trainer::kFieldsPerQuestion) return;  // the cut is reported once
    const auto right = trainer::rightAnswerNumber(f[5]);
    if (!right)
      error(rightLine, question(k) + "в строке правильного ответа должен стоять номер от 1 до 4, а стоит "_w +
                           inQuotes(f[5]) + "; тренажёр пропустит вопрос"_w);
    else if (*right < 1 || *right > 4)
      error(rightLine, question(k) + "правильный ответ "_w + num(*right) +
                           ", а ответов с таким номером нет (только 1–4): верно ответить нельзя"_w);
  }

  void media(int k, int line, const std::string& text) {
    const trainer::MediaReference ref = trainer::findMediaReference(text);
    if (ref.result != trainer::MediaSearch::Found) {
      nearMiss(k, line, text, ref.result);
      return;
    }
    ++result_.mediaReferences;
    const std::string name = inQuotes(ref.name);
    if (trainer::mediaKind(ref.name) == trainer::MediaKind::Other)
      warning(line, question(k) + "файл "_w + name +
                        " — не картинка (.jpg, .bmp) и не звук (.mid, .wav, .mp3): тренажёр откроет его "
                        "программой системы"_w);
    const auto folder = trainer::bazpapka(place_.path);
    if (!folder) {
      warning(line, question(k) + "ссылка на файл "_w + name +
                        ", но у теста с таким именем нет папки файлов: имя теста должно кончаться на .txt "
                        "или .dat"_w);
      return;
    }
    const fs::path folderPath(*folder);
    const std::string folderName = inQuotes(velmaro::pathTo1251(folderPath.filename()));
    std::error_code ec;
    if (!fs::is_directory(folderPath, ec)) {
      warning(line, question(k) + "нет папки "_w + folderName +
                        " рядом с тестом, а в ней тренажёр ищет файл "_w + name);
      return;
    }
    if (fs::is_regular_file(folderPath / velmaro::pathFrom1251(ref.name), ec)) return;
    std::string missing = question(k) + "нет файла "_w + name + " в папке "_w + folderName;
    if (auto other = sameButCase(folderPath, ref.name))
      missing += ": есть "_w + inQuotes(*other) + ", но имена различаются большими и малыми буквами"_w;
    warning(line, missing);
  }

  // A file of the folder whose name differs from `name` only in case.
  static std::optional<std::string> sameButCase(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    const std::string wanted = velmaro::upper1251(name);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string entry = velmaro::pathTo1251(it->path().filename());
      if (velmaro::upper1251(entry) == wanted) return entry;
    }
    return std::nullopt;
  }

  // A text that a teacher plainly meant as a file reference but that the
  // trainer does not take for one: it writes "См." or "См " as a word of its
  // own (in any case) and "файл" (in any case), yet the rule fails. The
  // case is set right first, so a text wrong in both ways is told both.
  void nearMiss(int k, int line, const std::string& text, trainer::MediaSearch why) {
    const std::string upper = velmaro::upper1251(text);
    const std::size_t see = seeWord(upper);
    if (see == std::string::npos || upper.find("ФАЙЛ"_w) == std::string::npos) return;
    std::string fixed = text;
    fixed.replace(see, 2, "См"_w);
    for (std::size_t at = upper.find("ФАЙЛ"_w); at != std::string::npos; at = upper.find("ФАЙЛ"_w, at + 4))
      fixed.replace(at, 4, "файл"_w);
    std::vector<std::string> reasons;
    if (fixed != text && (why == trainer::MediaSearch::NoSm || why == trainer::MediaSearch::NoFail)) {
      reasons.push_back("слова «См» и «файл» пишутся именно так, с большой и с малой буквы"_w);
      why = trainer::findMediaReference(fixed).result;
    }
    switch (why) {
      case trainer::MediaSearch::Found:
      case trainer::MediaSearch::NoSm:
      case trainer::MediaSearch::NoFail:
        break;
      case trainer::MediaSearch::TooFewQuotes:
        reasons.push_back("имя файла должно стоять после слова «файл» в двойных кавычках"_w);
        break;
      case trainer::MediaSearch::QuoteBeforeSm:
        reasons.push_back("кавычки с именем файла должны стоять после «См»"_w);
        break;
      case trainer::MediaSearch::ShortName:
        reasons.push_back("имя файла в кавычках должно быть не короче пяти знаков"_w);
        break;
    }
    if (reasons.empty()) return;
    std::string all = reasons[0];
    for (std::size_t r = 1; r < reasons.size(); ++r) all += "; " + reasons[r];
    warning(line, question(k) + "похоже на ссылку на файл, но тренажёр её не увидит: "_w + all);
  }

  // Where an upper-cased text has "СМ" as a word followed by a full stop or
  // a blank (as in "См. файл"), or npos.
  static std::size_t seeWord(const std::string& upper) {
    auto letter = [](unsigned char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == 0xA8 || c == 0xB8;
    };
    const std::string sm = "СМ"_w;
    for (std::size_t at = upper.find(sm); at != std::string::npos; at = upper.find(sm, at + 1)) {
      const bool starts = at == 0 || !letter(static_cast<unsigned char>(upper[at - 1]));
      const bool ends = at + 2 < upper.size() && (upper[at + 2] == '.' || upper[at + 2] == ' ');
      if (starts && ends) return at;
    }
    return std::string::npos;
  }

  void thresholds() {
    const trainer::TestText& t = result_.text;
    if (!t.os3 || !t.os4 || !t.os5 || realQuestions() == 0) return;
    const int os[3] = {*t.os3, *t.os4, *t.os5};
    if (os[1] < os[0])
      warning(2, "для оценки 4 нужно меньше правильных ответов ("_w + num(os[1]) + "), чем для оценки 3 ("_w +
                     num(os[0]) + ")");
    if (os[2] < os[1])
      warning(3, "для оценки 5 нужно меньше правильных ответов ("_w + num(os[2]) + "), чем для оценки 4 ("_w +
                     num(os[1]) + ")");
    // A grade is out of reach when no count of right answers gives it by
    // the trainer's own grading. Empty lines at the end make questions no
    // one can answer; they are told apart and not counted here.
    const int count = static_cast<int>(realQuestions());
    for (int g = 3; g <= 5; ++g) {
      bool reached = false;
      for (int right = 0; right <= count && !reached; ++right)
        reached = trainer::grade(right, os[0], os[1], os[2]).value == g;
      if (reached) continue;
      const int need = os[g - 3];
      if (need > count)
        warning(g - 2, "для оценки "_w + num(g) + " нужно правильных ответов: "_w + num(need) +
                           ", а вопросов в тесте "_w + num(count) + " — оценку "_w + num(g) +
                           " не получить"_w);
      else
        warning(g - 2, "оценку "_w + num(g) +
                           " не получить: при таких числах её всегда перекрывает другая оценка"_w);
    }
  }

  TestPlace place_;
  const std::vector<std::string>& all_;
  bool cut_ = false;  // only the first lines of a longer file are here
  bool titleMissing_ = false;
  std::vector<bool> shifted_;  // per question: a shift begins in it (told once)
  std::size_t lines_;
  std::vector<std::string> rawHeader_;
  CheckedTest result_;
};

}  // namespace

bool CheckedTest::hasErrors() const {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& f) { return f.severity == Severity::Error; });
}

CheckedTest checkLines(const std::vector<std::string>& lines, const TestPlace& place) {
  return Checker(lines, place).run();
}

namespace {

// A test saved in UTF-8 that holds characters Windows-1251 lacks: the
// trainer refuses it at the first. Each line is converted on its own, as
// UTF-8 (the whole file is), so every such line is told, and the rest of the
// test is still judged with "?" standing for what is lacking.
std::vector<Finding> lackingCharacters(std::vector<std::string>& lines) {
  static const std::string kMark = "\xEF\xBB\xBF";
  if (!lines.empty() && lines[0].starts_with(kMark)) lines[0].erase(0, kMark.size());
  std::vector<Finding> found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    velmaro::TextConversion converted = velmaro::toWindows1251(kMark + lines[i]);
    if (converted.ok) {
      lines[i] = std::move(converted.text);
      continue;
    }
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(converted.character));
    // The character itself too, so the teacher can search for it.
    found.push_back({static_cast<int>(i) + 1, Severity::Error,
                     "("_w + code +
                         ") нет в кодировке Windows-1251, в которой тренажёр читает тесты: тренажёр не "
                         "загрузит тест; замените знак"_w,
                     "знака «" + velmaro::utf8Of(converted.character) + "» "});
    lines[i] = velmaro::toCp1251(lines[i]);
  }
  return found;
}

}  // namespace

velmaro::Result<CheckedTest> checkFile(const fs::path& path) {
  velmaro::Result<CheckedTest> result;
  // The trainer holds absolute paths (its file dialog gives them): the form
  // and the media folder are taken from the whole path.
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec) absolute = path;
  TestPlace place{absolute.string()};
  // The loader's two steps, kept apart: a file that cannot be read is no
  // test at all, a file the loader cannot convert is a test with a mistake.
  auto bytes = velmaro::readFileBytes(path);
  if (!bytes.ok()) {
    result.status = bytes.status;
    return result;
  }
  // A test the trainer takes has at most 100 questions: the lines past
  // them (and a question over, to tell it) are only counted, so a huge file
  // costs its bytes and no more.
  std::vector<std::string> lines;
  velmaro::forEachLine(bytes.value, [&](std::string_view line) {
    if (place.totalLines++ < kLinesJudged) lines.emplace_back(line);
  });
  bytes.value = std::string();
  std::vector<Finding> lacking;
  if (!trainer::decodeTestLines(lines, trainer::fileFormFor(place.path), path))
    lacking = lackingCharacters(lines);
  result.value = checkLines(lines, place);
  std::vector<Finding>& all = result.value.findings;
  all.insert(all.begin(), lacking.begin(), lacking.end());
  inLineOrder(all);
  return result;
}

}  // namespace check
