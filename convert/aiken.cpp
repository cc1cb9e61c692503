/*
 * Reads and writes questions in the Aiken format. The reader goes through the text once, gathering
 * one pending question: its text, then its options in letter order, until an ANSWER line either
 * turns it into a finished question or leaves a finding with the reason. Whatever way a pending
 * question ends, it is counted as seen and the state is reset for the next one. The writer goes
 * the other way and leaves out what the format cannot hold.
 */
#include "convert/aiken.h"

#include <vector>

namespace convert {

namespace {

// "B. text" or "B) text": the letter's place from 0, or -1.
int optionLetter(const std::string& line) {
  // The caller trims its lines, so a bare "B." is too short to match and gives -1, while "B) x"
  // gives 1.
  if (line.size() >= 3 && line[0] >= 'A' && line[0] <= 'Z' && (line[1] == '.' || line[1] == ')') &&
      (line[2] == ' ' || line[2] == '\t'))
    return line[0] - 'A';
  return -1;
}

struct Pending {
  int line = 0;
  std::string text;
  std::vector<std::string> answers;
  bool open = false;
};

}  // namespace

Bank readAiken(std::string_view text) {
  Bank bank;
  Pending q;
  // Closes a question that never met its ANSWER line. Does nothing when none is open, so it can be
  // called at the end of the text without a check.
  auto unfinished = [&] {
    if (!q.open) return;
    ++bank.seen;
    skip(bank, q.line, q.text, "нет строки «ANSWER:» с буквой верного ответа");
    q = Pending{};
  };
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Trimming also drops the CR of a CR LF end, so both kinds of line end read alike.
    const std::string line = trim(std::string(text.substr(start, end - start)));
    start = end + 1;
    ++number;
    if (line.empty()) continue;
    if (line.starts_with("ANSWER:") || line.starts_with("ANSWER :")) {
      if (!q.open) {
        bank.findings.push_back({number, "строка «ANSWER:» без вопроса перед ней"});
        continue;
      }
      ++bank.seen;
      const std::string letter = trim(line.substr(line.find(':') + 1));
      // Counted from 0 like the answers: "C" gives 2, which needs at least three answers to pass
      // the checks below; anything but one capital letter gives -1.
      const int right = letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z' ? letter[0] - 'A' : -1;
      Question out;
      out.line = q.line;
      out.text = q.text;
      if (right < 0)
        skip(bank, q.line, q.text,
             "после «ANSWER:» должна стоять одна заглавная латинская буква, а стоит «" + letter + "»");
      else if (q.answers.empty()) skip(bank, q.line, q.text, "у вопроса нет ответов «A. …»");
      else if (right >= static_cast<int>(q.answers.size()))
        skip(bank, q.line, q.text, "верный ответ " + letter + ", а ответа с такой буквой нет");
      else if (q.answers.size() > 4)
        skip(bank, q.line, q.text,
             "ответов " + std::to_string(q.answers.size()) + ", а в тесте их не больше четырёх");
      else if (q.text.empty()) skip(bank, q.line, q.text, "пустой текст вопроса");
      else {
        out.answers = q.answers;
        // Questions count the right answer from 1, so "C" is stored as 3.
        out.right = right + 1;
        bank.questions.push_back(std::move(out));
      }
      q = Pending{};
      continue;
    }
    const int letter = optionLetter(line);
    if (letter >= 0 && q.open) {
      // The number of answers so far is the only letter accepted next: after A and B it is 2, so C
      // passes, and a second B or a D does not.
      if (letter != static_cast<int>(q.answers.size())) {
        // A letter out of turn: the question cannot be read safely.
        skip(bank, q.line, q.text, "ответ «" + line.substr(0, 2) + "» не по порядку букв");
        ++bank.seen;
        q = Pending{};
        continue;
      }
      q.answers.push_back(trim(line.substr(2)));
      continue;
    }
    // Plain text after the options can only begin another question, so the one before it is closed
    // here; before any option it continues the question text.
    if (q.open && !q.answers.empty()) unfinished();
    if (!q.open) {
      q.open = true;
      q.line = number;
      q.text = line;
    } else {
      q.text += " " + line;  // a question text run over several lines
    }
  }
  unfinished();
  return bank;
}

std::string writeAiken(const Bank& bank, Bank& findings) {
  std::string out;
  for (const Question& q : bank.questions) {
    if (q.typedAnswer()) {
      skip(findings, q.line, q.text, "вопрос с вводом ответа: в Aiken есть только вопросы с выбором ответа");
      continue;
    }
    out += q.text + "\n";
    for (std::size_t a = 0; a < q.answers.size(); ++a)
      out += std::string(1, static_cast<char>('A' + a)) + ". " + q.answers[a] + "\n";
    // `right` counts from 1, hence the - 1: 3 gives 'C'. The empty line after it parts the
    // questions.
    out += "ANSWER: " + std::string(1, static_cast<char>('A' + q.right - 1)) + "\n\n";
  }
  return out;
}

}  // namespace convert
