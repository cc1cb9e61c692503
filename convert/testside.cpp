/*
 * Converts between a Bank in UTF-8 and the Windows-1251 lines of a test file. A test is five
 * header lines (three grade thresholds, minutes, title) followed by six lines a question: the
 * text, four answers and the right answer's number, or four empty lines and the expected text for
 * a typed answer. makeTest first settles which questions fit and then computes the header from
 * their count; bankFromTest walks the parsed questions the other way. In both, what cannot be
 * carried becomes a finding in the bank.
 */
#include "convert/testside.h"

#include <algorithm>
#include <cstdio>

#include "common/cp1251.h"
#include "common/format.h"
#include "common/scramble.h"
#include "common/textfile.h"
#include "common/textinput.h"
#include "trainer/media.h"

namespace convert {

namespace {

// A UTF-8 text as Windows-1251; nothing, with the lacking character, when
// Windows-1251 has no form for one of them.
std::optional<std::string> to1251(const std::string& utf8, char32_t& lacking) {
  // The UTF-8 byte order mark goes in front so that the text carries its own encoding into the
  // conversion.
  velmaro::TextConversion c = velmaro::toWindows1251("\xEF\xBB\xBF" + utf8);
  if (!c.ok) {
    lacking = c.character;
    return std::nullopt;
  }
  // Control characters cannot stand in a line of a test: a tab or the like
  // becomes a blank.
  for (char& ch : c.text)
    if (static_cast<unsigned char>(ch) < 32) ch = ' ';
  // The explicit move is needed: c.text is a member, so a plain return would copy it into the
  // optional.
  return std::move(c.text);
}

std::string lackingText(char32_t cp) {
  // Room for "U+", the eight digits a 32-bit value can have at most, and the terminator.
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
  // Shown as itself too, so the teacher can find it.
  const std::string shown = velmaro::utf8Of(cp);
  return "знака «" + shown + "» (" + code + ") нет в кодировке Windows-1251, в которой тренажёр читает тесты";
}

// Adding 99 before the integer division rounds up: 7 questions at 50 % give (350 + 99) / 100 = 4.
// No questions give 0.
int share(int count, int percent) { return (count * percent + 99) / 100; }

}  // namespace

MadeTest makeTest(Bank& bank, const TestOptions& options) {
  MadeTest made;
  std::vector<std::string> body;
  for (Question& q : bank.questions) {
    // Counts carried questions, so skipped ones take up no place. The loop goes on instead of
    // stopping so that each question beyond the limit gets its own finding.
    if (made.questions == trainer::kMaxQuestions) {
      skip(bank, q.line, q.text,
           "в тесте уже 100 вопросов, больше тренажёр не берёт: разделите банк на несколько тестов");
      continue;
    }
    // Builds the six fields in file order. Four empty answers are what marks a typed answer on
    // reading, so a question with choices gets kPadding in its unused places, never an empty line.
    std::vector<std::string> fields{q.text};
    if (q.typedAnswer()) {
      fields.insert(fields.end(), {"", "", "", "", q.typed});
    } else {
      for (std::size_t a = 0; a < 4; ++a) fields.push_back(a < q.answers.size() ? q.answers[a] : kPadding);
      fields.push_back(std::to_string(q.right));
    }
    std::vector<std::string> converted;
    std::string why;
    // Stops at the first fault, so `converted` holds all six fields exactly when `why` is still
    // empty. Index 0 is the text and 5 the expected answer or number; empty fields 1 to 4 are
    // allowed for a typed answer alone.
    for (std::size_t f = 0; f < fields.size() && why.empty(); ++f) {
      char32_t lacking = 0;
      auto line = to1251(fields[f], lacking);
      if (!line) why = lackingText(lacking);
      else if (trim(*line).empty() && (f == 0 || f == 5 || !q.typedAnswer()))
        why = f == 0 ? "пустой текст вопроса" : f == 5 ? "пустой ожидаемый ответ" : "пустой ответ";
      else converted.push_back(std::move(*line));
    }
    if (why.empty() && !q.media.empty()) {
      // The trainer must find the very file the question carries.
      char32_t lacking = 0;
      const auto name = to1251(q.media.front().name, lacking);
      // Searches the converted text, since that is what the trainer will read, and compares with
      // the name in the same encoding. Reading converted[0] relies on `why` being empty.
      const trainer::MediaReference ref = trainer::findMediaReference(converted[0]);
      if (!name) why = "в имени файла: " + lackingText(lacking);
      else if (ref.result != trainer::MediaSearch::Found || ref.name != *name)
        why = "тренажёр не увидит в тексте ссылку на файл «" + q.media.front().name + "»";
    }
    if (!why.empty()) {
      skip(bank, q.line, q.text, why);
      continue;
    }
    // Taken from the text and not from q.media, so a question that names a file without carrying
    // it is counted as well.
    if (trainer::findMediaReference(converted[0]).result == trainer::MediaSearch::Found) ++made.references;
    body.insert(body.end(), converted.begin(), converted.end());
    made.media.insert(made.media.end(), q.media.begin(), q.media.end());
    ++made.questions;
  }
  // Read after the loop, because the default thresholds and time depend on the questions carried,
  // not on those in the bank.
  const int n = made.questions;
  made.grade3 = options.grade3.value_or(share(n, 50));
  made.grade4 = options.grade4.value_or(share(n, 70));
  made.grade5 = options.grade5.value_or(share(n, 90));
  made.minutes = options.minutes.value_or(n);

  std::string title;
  // Tried in order of preference; blank ones are passed over silently, while one that cannot be
  // encoded leaves a finding. Pointers are kept so that the finding can recognise the bank's own
  // title and give its line, with 0 for the others.
  const std::string* const candidates[] = {&options.title, &bank.title, &options.fallbackTitle};
  for (const std::string* candidate : candidates) {
    if (trim(*candidate).empty()) continue;
    char32_t lacking = 0;
    auto t = to1251(oneLine(*candidate), lacking);
    if (t) {
      title = *t;
      break;
    }
    bank.findings.push_back({candidate == &bank.title ? bank.titleLine : 0,
                             "название «" + *candidate + "»: " + lackingText(lacking) + "; взято другое"});
  }
  if (title.empty()) title = velmaro::toCp1251("Тест");

  made.lines = {std::to_string(made.grade3), std::to_string(made.grade4), std::to_string(made.grade5),
                velmaro::formatReal(made.minutes), title};
  made.lines.insert(made.lines.end(), body.begin(), body.end());
  // Starts at index 4, the title: the thresholds and the minutes before it stay readable in a
  // scrambled file.
  if (options.form == trainer::FileForm::Scrambled)
    for (std::size_t i = 4; i < made.lines.size(); ++i) made.lines[i] = velmaro::koderstr(made.lines[i]);
  return made;
}

Bank bankFromTest(const std::vector<std::string>& lines, const std::string& testPath) {
  Bank bank;
  const trainer::TestText test = trainer::parseTest(lines, trainer::FileForm::Plain);
  bank.title = velmaro::toUtf8(test.nametst);
  bank.titleLine = 5;
  const auto folder = trainer::bazpapka(testPath);
  for (const trainer::QuestionText& tq : test.questions) {
    const auto& f = tq.fields;
    const bool allEmpty = std::all_of(f.begin(), f.end(), [](const std::string& s) { return s.empty(); });
    if (allEmpty) continue;  // the empty lines that end a file are no question
    ++bank.seen;
    Question q;
    q.line = tq.line;
    q.text = velmaro::toUtf8(f[0]);
    // Comes before the other checks, since a question cut short has fields that were never read
    // and would otherwise be reported as merely empty.
    if (tq.present < trainer::kFieldsPerQuestion) {
      skip(bank, q.line, q.text, "вопрос оборван концом файла");
      continue;
    }
    if (f[0].empty()) {
      skip(bank, q.line, q.text, "пустой текст вопроса");
      continue;
    }
    // Decides how field 5 is read: as the expected text, or as the number of the right answer.
    if (trainer::typedAnswer(f[1], f[2], f[3], f[4])) {
      if (f[5].empty()) {
        skip(bank, q.line, q.text, "пустой ожидаемый ответ");
        continue;
      }
      q.typed = velmaro::toUtf8(f[5]);
    } else {
      const auto right = trainer::rightAnswerNumber(f[5]);
      if (!right || *right < 1 || *right > 4) {
        skip(bank, q.line, q.text, "номер правильного ответа не от 1 до 4");
        continue;
      }
      if (f[1].empty() || f[2].empty() || f[3].empty() || f[4].empty()) {
        skip(bank, q.line, q.text, "пустой ответ среди заполненных");
        continue;
      }
      for (int a = 1; a <= 4; ++a) q.answers.push_back(velmaro::toUtf8(f[a]));
      // The trimming below stops at this position, so a right answer that is itself a dash
      // survives. With answers A, B, —, — and right 2, two dashes go and A, B remain.
      q.right = *right;
      // The dashes that fill the places of answers a question lacks stay
      // behind: a bank lists only real answers.
      while (static_cast<int>(q.answers.size()) > std::max(q.right, 1) && q.answers.back() == kPadding)
        q.answers.pop_back();
    }
    const trainer::MediaReference ref = trainer::findMediaReference(f[0]);
    if (ref.result == trainer::MediaSearch::Found && folder) {
      const auto path = velmaro::pathFrom1251(*folder) / velmaro::pathFrom1251(ref.name);
      auto bytes = velmaro::readFileBytes(path);
      // An unreadable file does not cost the question: it is still added, without media, and a
      // finding says that just the mention is left.
      if (bytes.ok()) q.media.push_back({velmaro::toUtf8(ref.name), std::move(bytes.value)});
      else
        bank.findings.push_back({q.line, "файл «" + velmaro::toUtf8(ref.name) + "» не прочитан из папки «" +
                                             velmaro::toUtf8(*folder) + "»: ссылка осталась только текстом"});
    }
    bank.questions.push_back(std::move(q));
  }
  return bank;
}

}  // namespace convert
