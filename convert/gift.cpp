/*
 * Turns GIFT text into a Bank of questions that a test can hold, and a Bank back into GIFT.
 * Reading has two stages: readGift() cuts the text into blocks at blank lines and takes a category
 * line off the front, then question() parses one block. A block ends either as one Question in the
 * bank or as a call to skip() with the reason, and is counted in bank.seen in both cases.
 * Backslashes stay in the text while delimiters are searched for and are removed only from the
 * pieces cut out, so an escaped brace does not end the answers.
 */
#include "convert/gift.h"

#include <optional>
#include <string>
#include <vector>

#include "common/format.h"
#include "convert/html.h"

namespace convert {

namespace {

// Used by both escape() and unescape(), so a sign that gets a backslash on writing loses it on
// reading. The backslash must be in the set too: otherwise a literal backslash followed by "n"
// would come back as a line break.
constexpr std::string_view kSpecial = "~=#{}:\\";

struct Line {
  int number;
  std::string text;
};

bool blankLine(const std::string& s) { return trim(s).empty(); }

// The first position of `what` at or after `from` that no backslash escapes.
std::size_t findUnescaped(std::string_view s, std::string_view what, std::size_t from = 0) {
  for (std::size_t i = from; i < s.size(); ++i) {
    if (s[i] == '\\') {
      // Together with the loop's own step this passes the backslash and the character after it: in
      // "a\{b{" the search for "{" returns 4, not 2.
      ++i;
      continue;
    }
    if (s.substr(i, what.size()) == what) return i;
  }
  return std::string_view::npos;
}

// "\n" becomes a line break and "\{" becomes "{". Before any other character, or at the very end,
// the backslash is ordinary text and stays.
std::string unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char next = s[i + 1];
      if (next == 'n') {
        out += '\n';
        ++i;
        continue;
      }
      if (kSpecial.find(next) != std::string_view::npos) {
        out += next;
        ++i;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (kSpecial.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// Text of the format named in "[...]" as one plain line.
ReducedHtml plain(const std::string& text, const std::string& format) {
  return reduceText(text, format == "html");
}

struct Answer {
  bool right = false;  // written with "="
  std::optional<double> weight;
  std::string text;  // unescaped, trimmed
};

// "=a#feedback ~%50%b ..." into answers; feedback dropped.
std::vector<Answer> answers(std::string_view part) {
  std::vector<Answer> all;
  // "####" opens the feedback for the whole question. It is cut off first, so that a "=" or "~"
  // inside it does not start another answer.
  const std::size_t general = findUnescaped(part, "####");
  if (general != std::string_view::npos) part = part.substr(0, general);
  std::size_t i = 0;
  while (i < part.size()) {
    if (part[i] == '\\') {
      i += 2;
      continue;
    }
    if (part[i] != '=' && part[i] != '~') {
      ++i;
      continue;
    }
    Answer a;
    a.right = part[i] == '=';
    std::size_t end = i + 1;
    while (end < part.size() && part[end] != '=' && part[end] != '~') end += part[end] == '\\' ? 2 : 1;
    // A backslash as the last character makes the step of 2 overshoot the end, so the position is
    // brought back.
    end = std::min(end, part.size());
    std::string_view body = part.substr(i + 1, end - i - 1);
    const std::size_t feedback = findUnescaped(body, "#");
    if (feedback != std::string_view::npos) body = body.substr(0, feedback);
    std::string raw = trim(std::string(body));
    // A weight stands between two percent signs: "%50%b" gives weight 50 and text "b". Without a
    // second "%" the sign belongs to the answer's text.
    if (raw.size() > 1 && raw[0] == '%') {
      const std::size_t close = raw.find('%', 1);
      if (close != std::string::npos) {
        a.weight = velmaro::parseReal(raw.substr(1, close - 1));
        raw = trim(raw.substr(close + 1));
      }
    }
    // The backslashes are still in: question() searches this text for an unescaped "->" and
    // removes them only afterwards.
    a.text = raw;
    all.push_back(std::move(a));
    i = end;
  }
  return all;
}

// Checks run from the outside in: name, format, braces, then the kind of question. Each failed
// check leaves through skip(), and the Question is moved into the bank only once nothing can fail
// any more.
void question(Bank& bank, const std::vector<Line>& block) {
  const int line = block.front().number;
  std::string all;
  for (const Line& l : block) all += (all.empty() ? "" : "\n") + l.text;
  std::string_view s = all;
  // Counted before the first check, so that skipped questions are part of the total in the
  // summary.
  ++bank.seen;
  // "::name::"
  std::string_view rest = s.substr(s.find_first_not_of(" \t\r\n"));
  if (rest.starts_with("::")) {
    // The search starts at 2 to get past the opening "::". The name itself is dropped.
    const std::size_t close = findUnescaped(rest, "::", 2);
    if (close == std::string_view::npos) {
      skip(bank, line, std::string(rest), "после «::» нет второго «::», закрывающего имя вопроса");
      return;
    }
    rest = rest.substr(close + 2);
  }
  const std::size_t lead = rest.find_first_not_of(" \t\r\n");
  rest = lead == std::string_view::npos ? std::string_view() : rest.substr(lead);
  std::string format = "moodle";
  if (rest.starts_with('[')) {
    const std::size_t close = rest.find(']');
    // Only a short bracket counts as a format, with at most 10 characters inside: "[html]" closes
    // at 5. A longer one is the question's own text.
    if (close != std::string_view::npos && close < 12) {
      format = std::string(rest.substr(1, close - 1));
      rest = rest.substr(close + 1);
    }
  }
  const std::size_t open = findUnescaped(rest, "{");
  if (open == std::string_view::npos) {
    skip(bank, line, unescape(rest), "нет ответов в фигурных скобках: это описание, а не вопрос");
    return;
  }
  const std::size_t close = findUnescaped(rest, "}", open + 1);
  // Escapes go before the HTML is reduced, because GIFT writes an attribute as `src\="..."` and
  // the backslash would otherwise become part of the attribute's name.
  const std::string before = unescape(rest.substr(0, open));
  if (close == std::string_view::npos) {
    skip(bank, line, before, "нет закрывающей скобки «}» после ответов");
    return;
  }
  const std::string_view after = rest.substr(close + 1);
  if (findUnescaped(after, "{") != std::string_view::npos) {
    skip(bank, line, before, "несколько полей ответа в одном вопросе");
    return;
  }
  const std::string afterText = trim(unescape(after));
  std::string raw = trim(before);
  // Text after the braces means the answer fills a gap: "Столица {...} страны" becomes "Столица
  // _____ страны".
  if (!afterText.empty()) raw += (raw.empty() ? "_____ " : " _____ ") + afterText;
  const ReducedHtml text = plain(raw, format);
  if (!text.ok) {
    skip(bank, line, raw, text.refused);
    return;
  }
  if (!text.images.empty()) {
    skip(bank, line, text.text, "картинка из файлов платформы: GIFT не несёт самих файлов");
    return;
  }
  Question q;
  q.line = line;
  q.text = text.text;
  const std::string part = trim(std::string(rest.substr(open + 1, close - open - 1)));
  if (part.empty()) {
    skip(bank, line, q.text, "вопрос-эссе (ответ в свободной форме): в тесте такого нет");
    return;
  }
  if (part[0] == '#') {
    skip(bank, line, q.text, "числовой вопрос (число с допуском или диапазон): в тесте такого нет");
    return;
  }
  {
    // Feedback after the first "#" is cut off, so "TRUE#нет" still reads as TRUE. A true/false
    // question becomes a choice of two with "Верно" first, so `right` is 1 for true and 2 for
    // false.
    std::string tf = part.substr(0, part.find('#'));
    tf = trim(tf);
    if (tf == "T" || tf == "TRUE" || tf == "F" || tf == "FALSE") {
      q.answers = {"Верно", "Неверно"};
      q.right = tf[0] == 'T' ? 1 : 2;
      bank.questions.push_back(std::move(q));
      return;
    }
  }
  const std::vector<Answer> list = answers(part);
  if (list.empty()) {
    skip(bank, line, q.text, "в скобках нет ни одного ответа со знаком «=» или «~»");
    return;
  }
  bool anyWrong = false;
  for (const Answer& a : list) {
    // Pairs must be ruled out before the test for short answers: a matching question also has
    // nothing but "=" answers and would be taken for one.
    if (a.right && findUnescaped(a.text, "->") != std::string::npos) {
      skip(bank, line, q.text, "вопрос на соответствие (пары «->»): в тесте такого нет");
      return;
    }
    if (!a.right) anyWrong = true;
  }
  std::vector<std::string> texts;
  for (const Answer& a : list) {
    const ReducedHtml p = plain(unescape(a.text), format);
    if (!p.ok || !p.images.empty()) {
      skip(bank, line, q.text, p.ok ? "картинка в ответе" : p.refused);
      return;
    }
    texts.push_back(p.text);
  }
  if (!anyWrong) {
    // Only "=": a short answer; each listed answer is accepted.
    if (list.size() > 1) {
      skip(bank, line, q.text,
           "короткий ответ, принимаются несколько ответов (" + std::to_string(list.size()) +
               "), а тест проверяет один");
      return;
    }
    if (list[0].weight && *list[0].weight != 100) {
      skip(bank, line, q.text, "короткий ответ засчитывается лишь частично");
      return;
    }
    if (texts[0].empty()) {
      skip(bank, line, q.text, "пустой ответ");
      return;
    }
    q.typed = texts[0];
    bank.questions.push_back(std::move(q));
    return;
  }
  // A choice must come down to exactly one answer worth the full mark. "=a ~%-50%b" passes, since
  // a negative weight is simply wrong; "~%50%a ~%50%b" has two partial answers and is refused as
  // having several right ones.
  int rights = 0, partial = 0;
  for (std::size_t n = 0; n < list.size(); ++n) {
    const Answer& a = list[n];
    // Full marks can be written as "=a", "=%100%a" or "~%100%a". "=%50%a" is not full despite its
    // sign and counts as partial.
    const bool full = a.right ? (!a.weight || *a.weight == 100) : (a.weight && *a.weight == 100);
    const bool part_ = a.weight && *a.weight > 0 && *a.weight < 100;
    if (full) {
      ++rights;
      // Answers are numbered from 1, so position 0 gives 1.
      q.right = static_cast<int>(n) + 1;
    }
    if (part_) ++partial;
  }
  if (rights > 1 || partial > 1) {
    skip(bank, line, q.text, "несколько верных ответов, а в тесте верен один");
    return;
  }
  if (partial) {
    skip(bank, line, q.text, "ответ засчитывается лишь частично (вес меньше 100%)");
    return;
  }
  if (rights == 0) {
    skip(bank, line, q.text, "нет верного ответа (со знаком «=»)");
    return;
  }
  if (list.size() > 4) {
    skip(bank, line, q.text, "ответов " + std::to_string(list.size()) + ", а в тесте их не больше четырёх");
    return;
  }
  for (const std::string& t : texts)
    if (t.empty()) {
      skip(bank, line, q.text, "пустой ответ");
      return;
    }
  q.answers = texts;
  bank.questions.push_back(std::move(q));
}

}  // namespace

Bank readGift(std::string_view text) {
  Bank bank;
  std::vector<Line> block;
  // Hands the collected block to question() and empties it by the swap, so the next block starts
  // clean. Calling it with nothing collected does nothing, which makes several blank lines in a
  // row harmless.
  auto flush = [&] {
    if (block.empty()) return;
    std::vector<Line> b;
    b.swap(block);
    const std::string first = trim(b.front().text);
    if (first.starts_with("$CATEGORY:")) {
      // The first category that yields a name titles the bank; later ones are only removed from
      // their block.
      if (bank.title.empty()) {
        bank.title = categoryName(trim(first.substr(10)));
        bank.titleLine = b.front().number;
      }
      b.erase(b.begin());
      // A category line usually stands alone. When a question follows it with no blank line
      // between, the rest of the block is still parsed.
      if (b.empty()) return;
    }
    question(bank, b);
  };
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string l(text.substr(start, end - start));
    if (!l.empty() && l.back() == '\r') l.pop_back();
    start = end + 1;
    // Comment and blank lines are counted too, so the numbers in findings match the file.
    ++number;
    // Tested before the blank line check and without a flush, so a comment in the middle of a
    // question does not split it.
    if (trim(l).starts_with("//")) continue;
    // A blank line ends the block even inside braces; the question then fails for want of its "}".
    if (blankLine(l)) {
      flush();
      continue;
    }
    block.push_back({number, l});
  }
  // The last question may have no blank line after it.
  flush();
  return bank;
}

std::string writeGift(const Bank& bank) {
  std::string out;
  if (!bank.title.empty()) {
    out += "$CATEGORY: " + categoryPath(bank.title) + "\n\n";
  }
  int n = 0;
  for (const Question& q : bank.questions) {
    ++n;
    out += "::Вопрос " + std::to_string(n) + "::";
    // Texts are plain: "[plain]" keeps the platform from reading "<" or a
    // leading "[" as markup.
    if (q.text.find_first_of("<>&") != std::string::npos || q.text.starts_with('[')) out += "[plain]";
    out += escape(q.text) + " {";
    if (q.typedAnswer()) {
      // The blank line after each question is needed: readGift() separates questions by nothing
      // else.
      out += "=" + escape(q.typed) + "}\n\n";
      continue;
    }
    // Each answer goes on a line of its own, with no blank line before the closing brace, as that
    // would cut the question in two.
    out += "\n";
    for (std::size_t a = 0; a < q.answers.size(); ++a)
      out +=
          std::string("\t") + (static_cast<int>(a) + 1 == q.right ? "=" : "~") + escape(q.answers[a]) + "\n";
    out += "}\n\n";
  }
  return out;
}

}  // namespace convert
