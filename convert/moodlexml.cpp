/*
 * Turns the platform's XML export into a Bank and a Bank back into that XML. On reading, parseXml
 * builds the element tree and each question element is reduced to plain text, then either appended
 * to the bank or recorded through skip with its line and reason. A question is appended only after
 * its last check, so a refused one leaves nothing half-built in the list. On writing, the document
 * is assembled as one string, with texts and file names escaped on the way in. Base64 conversion
 * serves both directions for the files that questions carry.
 */
#include "convert/moodlexml.h"

#include <cstring>
#include <map>

#include "common/format.h"
#include "convert/html.h"
#include "convert/xml.h"

namespace convert {

namespace {

// A character's position is its six-bit value: toBase64 indexes the table and fromBase64 searches
// it, so the order must not change.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// What the platform's other question types are, for the finding.
std::string typeName(const std::string& type) {
  // Built once, on first use. A type not in the map is still reported, under its raw name in
  // quotes.
  static const std::map<std::string, std::string> kNames = {
      {"description", "описание, а не вопрос"},
      {"essay", "вопрос-эссе (ответ в свободной форме)"},
      {"matching", "вопрос на соответствие"},
      {"randomsamatch", "случайный вопрос на соответствие"},
      {"numerical", "числовой вопрос (число с допуском)"},
      {"calculated", "вычисляемый вопрос"},
      {"calculatedsimple", "простой вычисляемый вопрос"},
      {"calculatedmulti", "вычисляемый вопрос с выбором"},
      {"multianswer", "вопрос из вложенных ответов (Cloze)"},
      {"ddwtos", "перетаскивание в текст"},
      {"gapselect", "выбор пропущенных слов"},
      {"ddimageortext", "перетаскивание на изображение"},
      {"ddmarker", "перетаскивание маркеров"},
      {"ordering", "вопрос на упорядочивание"},
      {"random", "случайный вопрос"}};
  const auto it = kNames.find(type);
  return it != kNames.end() ? it->second : "вопрос типа «" + type + "»";
}

// The text of a <questiontext>, <answer> and the like as one plain line.
ReducedHtml plainText(const XmlElement* holder) {
  if (!holder) return {};
  // Falls back to the element's own text when there is no <text> child. A missing format attribute
  // reads as an empty string and so is handled like HTML; just plain_text and markdown turn the
  // flag off.
  const XmlElement* inner = holder->child("text");
  const std::string format = holder->attribute("format");
  return reduceText(inner ? inner->text : holder->text, format != "plain_text" && format != "markdown");
}

// The name comes from the document and later names a file in the media folder, so separators, "."
// and ".." are refused to keep it from pointing elsewhere. A double quote is refused because the
// question text cites the name between double quotes.
bool safeFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos &&
         name.find('"') == std::string::npos;
}

// One <answer> while its question is being judged; fraction is a percentage, where 100 or more
// counts as fully right.
struct Answer {
  double fraction = 0;
  ReducedHtml text;
};

// Checks run from the question's type to its text, file and answers, and the first failure ends
// with one skip and a return, so a question yields at most one finding. The local `out` is filled
// along the way and moved into the bank at the end.
void question(Bank& bank, const XmlElement& q) {
  const std::string type = q.attribute("type");
  if (type == "category") {
    // The first category that gives a non-empty title wins and later ones are ignored. Categories
    // return before bank.seen is raised, so they do not count as questions.
    if (bank.title.empty()) {
      bank.title = categoryName(trim(q.textOf("category")));
      bank.titleLine = q.line;
    }
    return;
  }
  // Counted before any check, so skipped questions are included in the total.
  ++bank.seen;
  const XmlElement* questionText = q.child("questiontext");
  const ReducedHtml text = plainText(questionText);
  // The question as a finding names it: its text, else its markup, else its name.
  const std::string raw = oneLine(q.textOf("questiontext"));
  const std::string shown = !text.text.empty() ? text.text : !raw.empty() ? raw : trim(q.textOf("name"));
  // Tested before the text is judged, so an unsupported type is reported as such even if its text
  // could not be reduced either.
  if (type != "multichoice" && type != "truefalse" && type != "shortanswer") {
    skip(bank, q.line, shown, typeName(type) + ": в тесте такого нет");
    return;
  }
  if (!text.ok) {
    skip(bank, q.line, shown, text.refused);
    return;
  }
  Question out;
  out.line = q.line;
  out.text = text.text;
  if (text.images.size() > 1) {
    skip(bank, q.line, shown, "в тексте несколько файлов, а вопрос теста ссылается на один");
    return;
  }
  if (text.images.size() == 1) {
    const std::string& name = text.images[0];
    // Must come before the name is used for the lookup and stored as media.name.
    if (!safeFileName(name)) {
      skip(bank, q.line, shown, "файл с недопустимым именем «" + name + "»");
      return;
    }
    const XmlElement* file = nullptr;
    // The loop does not stop at a match, so of several files with the same name the last one is
    // taken. The pointer refers into the parsed tree, which outlives this call.
    for (const XmlElement& f : questionText->children)
      if (f.name == "file" && f.attribute("name") == name) file = &f;
    MediaFile media;
    media.name = name;
    // The null test comes first, so fromBase64 runs only on a file that was found; the message
    // below uses the same pointer to tell a missing file from a damaged one.
    if (!file || !fromBase64(file->text, media.bytes)) {
      skip(bank, q.line, shown,
           file ? "файл «" + name + "» вложен с ошибкой в base64" : "файл «" + name + "» не вложен в вопрос");
      return;
    }
    // The file is moved away here, so the lines below use `name`, which refers to text.images. For
    // a text "Схема" and a file a.png the question becomes: Схема См. файл "a.png".
    out.media.push_back(std::move(media));
    // The test names its file in its own words, unless the text already does.
    if (out.text.find("файл \"" + name + "\"") == std::string::npos)
      out.text += (out.text.empty() ? "" : " ") + std::string("См. файл \"") + name + "\"";
  }
  std::vector<Answer> answers;
  for (const XmlElement& a : q.children) {
    if (a.name != "answer") continue;
    Answer answer;
    // A missing or unreadable fraction counts as 0, which makes the answer a wrong one.
    answer.fraction = velmaro::parseReal(a.attribute("fraction")).value_or(0);
    answer.text = plainText(&a);
    // One answer that cannot be carried refuses the whole question, because dropping it would
    // change the choices or their numbering.
    if (!answer.text.ok || !answer.text.images.empty()) {
      skip(bank, q.line, shown, answer.text.ok ? "файл в ответе" : answer.text.refused);
      return;
    }
    answers.push_back(std::move(answer));
  }
  // `right` is the one-based position of the last full answer and stays 0 if there is none, hence
  // the index right - 1 further down. Zero and negative fractions are counted nowhere: such
  // answers are simply wrong.
  int rights = 0, partial = 0, right = 0;
  for (std::size_t n = 0; n < answers.size(); ++n) {
    if (answers[n].fraction >= 100) {
      ++rights;
      right = static_cast<int>(n) + 1;
    } else if (answers[n].fraction > 0) {
      ++partial;
    }
  }
  if (type == "shortanswer") {
    if (rights > 1) {
      skip(bank, q.line, shown,
           "короткий ответ, принимаются несколько ответов (" + std::to_string(rights) +
               "), а тест проверяет один");
      return;
    }
    if (partial) {
      skip(bank, q.line, shown, "ответ засчитывается лишь частично (меньше 100%)");
      return;
    }
    // Here rights is 0 or 1. Testing for 0 first keeps answers[right - 1] from being read at index
    // -1.
    if (!rights || answers[right - 1].text.text.empty()) {
      skip(bank, q.line, shown, "нет принимаемого ответа");
      return;
    }
    const std::string& accepted = answers[right - 1].text.text;
    if (accepted.find('*') != std::string::npos) {
      skip(bank, q.line, shown,
           "в ответе «" + accepted + "» подстановочный знак «*», а тест сравнивает ответ целиком");
      return;
    }
    out.typed = accepted;
    bank.questions.push_back(std::move(out));
    return;
  }
  if (type == "truefalse") {
    // The platform's answers are "true" and "false"; the test says it in Russian.
    int truth = 0;
    // The number is a position in the pair set below: 1 for "Верно", 2 for "Неверно". The
    // comparison is exact, so a full answer with any other wording gives 0 and the question is
    // skipped.
    for (const Answer& a : answers)
      if (a.fraction >= 100) truth = a.text.text == "true" ? 1 : a.text.text == "false" ? 2 : 0;
    if (!truth) {
      skip(bank, q.line, shown, "не указано, верно утверждение или нет");
      return;
    }
    out.answers = {"Верно", "Неверно"};
    out.right = truth;
    bank.questions.push_back(std::move(out));
    return;
  }
  // From here on the question is a multichoice. One full answer beside one partial answer passes
  // this test and is refused by the next.
  if (rights > 1 || partial > 1) {
    skip(bank, q.line, shown, "несколько верных ответов, а в тесте верен один");
    return;
  }
  if (partial) {
    skip(bank, q.line, shown, "ответ засчитывается лишь частично (меньше 100%)");
    return;
  }
  if (!rights) {
    skip(bank, q.line, shown, "нет верного ответа (с оценкой 100%)");
    return;
  }
  // Fewer than four answers are fine: makeTest fills the empty places when the test is written.
  if (answers.size() > 4) {
    skip(bank, q.line, shown,
         "ответов " + std::to_string(answers.size()) + ", а в тесте их не больше четырёх");
    return;
  }
  for (const Answer& a : answers) {
    if (a.text.text.empty()) {
      skip(bank, q.line, shown, "пустой ответ");
      return;
    }
    out.answers.push_back(a.text.text);
  }
  // Still valid as a position, since the loop above copied every answer in order or returned.
  out.right = right;
  bank.questions.push_back(std::move(out));
}

// Works character by character, so the "&" of an entity just written is not escaped again. Quotes
// are covered too, which lets the same function serve for text and for attribute values.
std::string escapeXml(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Decides between showing a file as an image and offering it as a link. Only ASCII letters are
// lowered, which is enough for the extensions compared: "Photo.JPG" matches ".jpg".
bool picture(const std::string& name) {
  const std::string lower = [&] {
    std::string l = name;
    for (char& c : l) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return l;
  }();
  for (const char* ext : {".jpg", ".jpeg", ".bmp", ".png", ".gif"})
    if (lower.ends_with(ext)) return true;
  return false;
}

// The platform writes spaces in a file's address as "%20".
std::string fileAddress(const std::string& name) {
  std::string out;
  static const char hex[] = "0123456789ABCDEF";
  // The unsigned type keeps bytes from 0x80 up out of the c <= ' ' test; they pass through
  // unchanged. A blank is 0x20, so its halves 2 and 0 give "%20". "%" itself is encoded, or a name
  // containing "%20" would be read back as a blank. "&" is left for escapeXml.
  for (unsigned char c : name) {
    if (c <= ' ' || c == '%' || c == '"' || c == '#' || c == '?' || c == '<' || c == '>') {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void text(std::string& out, const char* indent, const std::string& value) {
  out += std::string(indent) + "<text>" + escapeXml(value) + "</text>\n";
}

}  // namespace

// Each group of three bytes becomes 24 bits and then four characters; missing bytes count as zero
// and their places become "=". For "A" n is 1 and v is 0x410000: the top two six-bit values are
// both 16, giving "QQ", and the result is "QQ==".
std::string toBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned v = 0;
    for (std::size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// Collects six bits a character and emits a byte whenever eight are there. "QQ==" brings 12 bits:
// one byte, 0x41, comes out and the four left over are dropped. On failure `bytes` holds what was
// decoded so far, so callers must look at the result first.
bool fromBase64(std::string_view text, std::string& bytes) {
  bytes.clear();
  unsigned v = 0;
  int bits = 0;
  bool padding = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    // The zero character is ruled out beforehand because strchr would find the string's own
    // terminator and give it the value 64. After the first "=" just blanks and more "=" may
    // follow.
    const char* at = c ? std::strchr(kAlphabet, c) : nullptr;
    if (!at || padding) return false;
    // At most 6 bits wait from earlier and 6 are added, so the 24 bits kept are ample; the mask
    // stops old bits from piling up.
    v = (v << 6 | static_cast<unsigned>(at - kAlphabet)) & 0xFFFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((v >> bits) & 0xFF);
    }
  }
  return true;
}

// An unreadable document returns at once with the reason and line in the bank and no questions.
// Otherwise the direct children named "question" are handled in document order, which is why a
// category must precede nothing to be noticed.
Bank readMoodleXml(std::string_view text) {
  Bank bank;
  const XmlDocument doc = parseXml(text);
  if (!doc.ok) {
    bank.unreadable = "это не документ XML: " + doc.error;
    bank.unreadableLine = doc.errorLine;
    return bank;
  }
  if (doc.root.name != "quiz") {
    bank.unreadable = "корневой элемент <" + doc.root.name + ">, а в выгрузке вопросов платформы — <quiz>";
    bank.unreadableLine = doc.root.line;
    return bank;
  }
  for (const XmlElement& q : doc.root.children)
    if (q.name == "question") question(bank, q);
  return bank;
}

// Expects what a readable bank holds: a question's `right` is one-based, and of its media just the
// first file is written.
std::string writeMoodleXml(const Bank& bank) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
  if (!bank.title.empty()) {
    out += "  <question type=\"category\">\n    <category>\n";
    text(out, "      ", categoryPath(bank.title));
    out += "    </category>\n  </question>\n";
  }
  int n = 0;
  for (const Question& q : bank.questions) {
    ++n;
    out += std::string("  <question type=\"") + (q.typedAnswer() ? "shortanswer" : "multichoice") + "\">\n";
    out += "    <name>\n";
    text(out, "      ", "Вопрос " + std::to_string(n));
    out += "    </name>\n";
    if (q.media.empty()) {
      out += "    <questiontext format=\"plain_text\">\n";
      text(out, "      ", q.text);
    } else {
      // HTML, so the platform shows the picture (or offers the sound).
      const MediaFile& m = q.media.front();
      // The text is escaped twice on purpose: here for HTML and again in text() for the XML around
      // it. "a<b" becomes "a&lt;b" and then "a&amp;lt;b", so that one XML decoding gives back
      // proper HTML.
      std::string html = "<p>" + escapeXml(q.text) + "</p>";
      html += picture(m.name) ? "<p><img src=\"@@PLUGINFILE@@/" + escapeXml(fileAddress(m.name)) +
                                    "\" alt=\"" + escapeXml(m.name) + "\"></p>"
                              : "<p><a href=\"@@PLUGINFILE@@/" + escapeXml(fileAddress(m.name)) + "\">" +
                                    escapeXml(m.name) + "</a></p>";
      out += "    <questiontext format=\"html\">\n";
      text(out, "      ", html);
      out += "      <file name=\"" + escapeXml(m.name) + "\" path=\"/\" encoding=\"base64\">" +
             toBase64(m.bytes) + "</file>\n";
    }
    out += "    </questiontext>\n";
    out += "    <defaultgrade>1</defaultgrade>\n    <penalty>0</penalty>\n    <hidden>0</hidden>\n";
    if (q.typedAnswer()) {
      out += "    <usecase>0</usecase>\n    <answer fraction=\"100\" format=\"plain_text\">\n";
      text(out, "      ", q.typed);
      out += "    </answer>\n";
    } else {
      out +=
          "    <single>true</single>\n    <shuffleanswers>true</shuffleanswers>\n"
          "    <answernumbering>123</answernumbering>\n";
      // Each answer's index is shifted by one to meet the one-based `right`; the match gets 100
      // and the others 0.
      for (std::size_t a = 0; a < q.answers.size(); ++a) {
        out += std::string("    <answer fraction=\"") + (static_cast<int>(a) + 1 == q.right ? "100" : "0") +
               "\" format=\"plain_text\">\n";
        text(out, "      ", q.answers[a]);
        out += "    </answer>\n";
      }
    }
    out += "  </question>\n";
  }
  out += "</quiz>\n";
  return out;
}

}  // namespace convert
