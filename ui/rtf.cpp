/*
 * Reads RTF, or plain text, into paragraphs of formatted runs whose text is Windows-1251. The
 * reader walks the bytes once: braces save and restore a state, control words change it or write
 * characters, and the state's destination decides whether a character joins the document, a font's
 * name or nothing. Text gathers in the current paragraph or table cell and moves to the document
 * when the paragraph or row ends. Fonts and colours are looked up the moment a word names them, so
 * their tables have to come before the text. Input that does not open as RTF is taken as plain
 * text.
 */
#include "ui/rtf.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>

#include "common/cp1251.h"

namespace ui::rtf {

namespace {

// Groups nested deeper than this are read as if flat: their formatting goes
// on in the enclosing group's state. Real documents stay far below it.
constexpr std::size_t kMaxDepth = 256;
// RTF limits a control word to 32 letters; a longer one is no known word.
constexpr std::size_t kMaxWord = 32;

// Code points of Windows-1252's bytes 0x80..0x9F (0 where unassigned); the
// bytes 0xA0..0xFF are Latin-1 itself.
constexpr std::array<char32_t, 32> k1252 = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr int kSymbolCodePage = 42;  // the Symbol font's own code page

// A code point as Windows-1251; one without a Windows-1251 form is "?".
char to1251(char32_t cp) {
  // ASCII is the same in both. The rest is spelled as UTF-8 first, because that is what toCp1251
  // reads: the bullet 0x2022 becomes E2 80 A2 and comes back as the single byte 0x95.
  if (cp < 0x80) return static_cast<char>(cp);
  std::string utf8;
  if (cp < 0x800) {
    utf8 += static_cast<char>(0xC0 | (cp >> 6));
    utf8 += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    utf8 += static_cast<char>(0xE0 | (cp >> 12));
    utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // Windows-1251 has no character beyond 0xFFFF, so four-byte UTF-8 is not needed.
    return '?';
  }
  const std::string out = velmaro::toCp1251(utf8);
  return out.size() == 1 ? out[0] : '?';
}

// A byte of text in the given code page, as Windows-1251.
char byteIn(int codePage, unsigned char b) {
  if (b < 0x80) return static_cast<char>(b);
  switch (codePage) {
    case 1251:
      return static_cast<char>(b);
    case 1252:
      // From 0xA0 on the byte is its own code point. Below that the table decides: 0x93 is entry
      // 19, 0x201C, the left double quote.
      if (b >= 0xA0) return to1251(b);
      return k1252[b - 0x80] ? to1251(k1252[b - 0x80]) : '?';
    case kSymbolCodePage:
      return b == 0xB7 ? to1251(0x2022) : '?';  // the bullet of lists
    default:
      // For the other code pages the ASCII half still reads correctly; each high byte becomes "?".
      return '?';
  }
}

// The code page a font's \fcharset names; 0 when it names the document's.
int codePageOfCharset(int charset) {
  // A charset without a case gives 0, which fontTableWord() does not store, so such a font falls
  // back to the document's code page in codePage().
  switch (charset) {
    case 0:
      return 1252;
    case 2:
      return kSymbolCodePage;
    case 204:
      return 1251;
    case 238:
      return 1250;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 128:
      return 932;
    default:
      return 0;
  }
}

// Where characters go: into the document, nowhere, into a font's name, or into the colour table,
// where just the ";" counts.
enum class Dest { Text, Skip, FontTable, ColorTable };

struct State {
  Dest dest = Dest::Text;
  CharFormat format;
  int font = -1;
  int unicodeSkip = 1;
  bool inTable = false;
  Align align = Align::Left;
  int leftIndent = 0, rightIndent = 0, firstIndent = 0;
};

// Destinations whose text is not part of the document.
const std::set<std::string_view> kSkipped = {"stylesheet",
                                             "info",
                                             "pict",
                                             "header",
                                             "headerl",
                                             "headerr",
                                             "headerf",
                                             "footer",
                                             "footerl",
                                             "footerr",
                                             "footerf",
                                             "fldinst",
                                             "xe",
                                             "tc",
                                             "object",
                                             "listtable",
                                             "listoverridetable",
                                             "revtbl",
                                             "rsidtbl",
                                             "generator",
                                             "themedata",
                                             "colorschememapping",
                                             "latentstyles",
                                             "datastore",
                                             "xmlnstbl",
                                             "pntxtb",
                                             "pntxta",
                                             "footnote",
                                             "annotation",
                                             "atnid",
                                             "bkmkstart",
                                             "bkmkend",
                                             "nonshppict",
                                             "sp",
                                             "comment",
                                             "author",
                                             "operator",
                                             "title",
                                             "subject",
                                             "keywords",
                                             "doccomm",
                                             "company",
                                             "userprops",
                                             "pgdsctbl",
                                             "filetbl",
                                             "falt",
                                             "panose",
                                             "fontemb",
                                             "fontfile",
                                             "template",
                                             "docvar",
                                             "mmathPr",
                                             "listpicture",
                                             "bin"};

// Serves for one call of read(), which uses up the input and moves the document out. It holds a
// view, so the bytes must stay alive until read() returns.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}

  Document read() {
    while (pos_ < in_.size() && !done_) step();
    // Input may stop without \row or \par; a row still open, or text left over, is kept as the
    // last paragraph. After a final \par nothing is left, so no blank paragraph is added.
    endRow();
    if (!para_.runs.empty()) endParagraph();
    return std::move(doc_);
  }

 private:
  void step() {
    const char c = in_[pos_++];
    switch (c) {
      case '{':
        pendingSkip_ = 0;
        // With 256 groups open, one more brace just raises overflow_ to 1, and its closing brace
        // lowers it again. The stack thus stays matched to the braces that pushed on it.
        if (stack_.size() < kMaxDepth) stack_.push_back(cur_);
        else ++overflow_;
        return;
      case '}':
        pendingSkip_ = 0;
        if (overflow_ > 0) {
          --overflow_;
        } else if (!stack_.empty()) {
          const Dest closed = cur_.dest;
          cur_ = stack_.back();
          stack_.pop_back();
          // The table itself has closed, and its last entry may lack the ";" that checks a name.
          // The groups around single fonts return to FontTable and do not come through here.
          if (closed == Dest::FontTable && cur_.dest != Dest::FontTable) endFontEntry();
          // The document's own group has closed: whatever follows is not
          // part of it.
          if (stack_.empty()) done_ = true;
        }
        return;
      case '\\':
        controlSequence();
        return;
      case '\r':
      case '\n':
        return;
      default:
        text(c);
    }
  }

  void controlSequence() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (isLetter(c)) {
      controlWord();
      return;
    }
    ++pos_;
    switch (c) {
      case '\'': {
        int value = 0, digits = 0;
        // Up to two hex digits: \'cf gives 12 * 16 + 15 = 207. A character that is no digit stays
        // unread for step().
        while (digits < 2 && pos_ < in_.size() && hexValue(in_[pos_]) >= 0) {
          value = value * 16 + hexValue(in_[pos_++]);
          ++digits;
        }
        if (digits < 2) return;  // a truncated escape says nothing
        if (skipOne()) return;
        // The byte goes to emit() and not to text(), so a ";" written as \'3b joins a font's name
        // instead of ending it.
        if (cur_.dest == Dest::Text || cur_.dest == Dest::FontTable)
          emit(byteIn(codePage(), static_cast<unsigned char>(value)));
        return;
      }
      case '*':
        // \* marks a destination that a reader may ignore. The closing brace brings the old one
        // back. A table word after it still takes effect, since apply() looks at those before it
        // tests for Skip.
        cur_.dest = Dest::Skip;
        return;
      case '\\':
      case '{':
      case '}':
        text(c);
        return;
      case '~':
        // The no-break space is 0xA0 in Windows-1251, so it needs no conversion.
        text('\xA0');
        return;
      case '_':
        text('-');
        return;
      case '\r':
      case '\n':
        // A backslash before a line break means the same as \par. Of a \r\n pair the \n is left
        // over, and step() drops it.
        if (!skipOne()) paragraphMark();
        return;
      default:
        skipOne();  // \- \| \: and the rest: nothing to show
    }
  }

  // Reads the letters, an optional signed number and one space: \li-360 gives "li" and -360. That
  // space belongs to the word, so of two spaces after \b the second is text.
  void controlWord() {
    const std::size_t start = pos_;
    while (pos_ < in_.size() && isLetter(in_[pos_])) ++pos_;
    const std::string_view word = in_.substr(start, pos_ - start);
    bool hasParam = false;
    bool negative = false;
    std::int64_t param = 0;
    // A minus belongs to the number just when a digit follows; otherwise it stays in the input as
    // text.
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && isDigit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    while (pos_ < in_.size() && isDigit(in_[pos_])) {
      hasParam = true;
      // The value stops growing once it reaches a billion, while the digits are still consumed. It
      // thus stays below ten billion, which fits 64 bits, and is cut to a billion below to fit an
      // int.
      if (param < 1'000'000'000) param = param * 10 + (in_[pos_] - '0');
      ++pos_;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    if (word.size() > kMaxWord) return;
    int n = static_cast<int>(std::min<std::int64_t>(param, 1'000'000'000));
    if (negative) n = -n;
    // Handled before the substitute count and the destination, because the bytes must be jumped in
    // any state; braces among them would otherwise open and close groups.
    if (word == "bin") {
      // Binary data: its bytes are skipped whole, whatever they hold.
      if (hasParam && n > 0) pos_ = std::min(in_.size(), pos_ + static_cast<std::size_t>(n));
      return;
    }
    if (pendingSkip_ > 0 && word != "u") {
      --pendingSkip_;
      return;
    }
    apply(word, hasParam, n);
  }

  // The order of the tests matters. Words that open a destination work in any state; then Skip
  // drops the word, the font and colour tables take their own, and what remains formats or writes
  // text. An unknown word changes nothing.
  void apply(std::string_view w, bool hasParam, int n) {
    if (w == "fonttbl") {
      cur_.dest = Dest::FontTable;
      return;
    }
    if (w == "colortbl") {
      cur_.dest = Dest::ColorTable;
      return;
    }
    if (kSkipped.count(w)) {
      cur_.dest = Dest::Skip;
      return;
    }
    if (cur_.dest == Dest::Skip) return;
    if (cur_.dest == Dest::FontTable) {
      fontTableWord(w, n);
      return;
    }
    if (cur_.dest == Dest::ColorTable) {
      const int v = std::clamp(n, 0, 255);
      if (w == "red") red_ = v, colorSet_ = true;
      if (w == "green") green_ = v, colorSet_ = true;
      if (w == "blue") blue_ = v, colorSet_ = true;
      return;
    }
    // A switch without a number turns on, and so does any number but 0: \b and \b1 are bold, \b0
    // is not.
    const bool on = !hasParam || n != 0;
    CharFormat& f = cur_.format;
    if (w == "par" || w == "sect") {
      paragraphMark();
    } else if (w == "line" || w == "page") {
      emit('\n');
    } else if (w == "tab") {
      emit('\t');
    } else if (w == "u") {
      if (!hasParam) return;
      const int code = n < 0 ? n + 65536 : n;
      // Surrogate pairs name characters far beyond Windows-1251.
      if (code == 0 || (code >= 0xDC00 && code <= 0xDFFF)) {
      } else if (code >= 0xD800 && code <= 0xDBFF) {
        // The first half of a pair writes the mark and the second half nothing, so the pair shows
        // as a single "?".
        emit('?');
      } else {
        emit(to1251(static_cast<char32_t>(code & 0xFFFF)));
      }
      pendingSkip_ = cur_.unicodeSkip;
    } else if (w == "uc") {
      cur_.unicodeSkip = std::clamp(n, 0, 16);
    } else if (w == "ansicpg") {
      if (n > 0) ansiCodePage_ = n;
    } else if (w == "deff") {
      defaultFont_ = n;
    } else if (w == "b") {
      f.bold = on;
    } else if (w == "i") {
      f.italic = on;
    } else if (w == "ul" || w == "uld" || w == "uldb" || w == "uldash" || w == "ulw" || w == "ulwave" ||
               w == "ulth") {
      f.underline = on;
    } else if (w == "ulnone") {
      f.underline = false;
    } else if (w == "fs") {
      // \fs counts half points, so \fs24 is 12 points, which is also the size taken for a missing,
      // zero or negative number.
      f.halfPoints = n > 0 ? std::min(n, 2000) : 24;
    } else if (w == "cf") {
      // An index outside the table gives no colour. The colour itself is stored, not its index, so
      // entries read later do not change this text.
      f.color = n >= 0 && static_cast<std::size_t>(n) < colors_.size() ? colors_[n] : std::nullopt;
    } else if (w == "f") {
      cur_.font = n;
      f.monospace = fixedFonts_.count(n) > 0;
    } else if (w == "plain") {
      f = CharFormat{};
      // The chosen font outlives the reset, so the fixed-pitch mark is worked out from it again.
      f.monospace = fixedFonts_.count(cur_.font) > 0;
    } else if (w == "pard") {
      cur_.align = Align::Left;
      cur_.leftIndent = cur_.rightIndent = cur_.firstIndent = 0;
      // Table membership ends here too, so each paragraph of a cell needs its \intbl again after
      // \pard.
      cur_.inTable = false;
    } else if (w == "ql") {
      cur_.align = Align::Left;
    } else if (w == "qc") {
      cur_.align = Align::Center;
    } else if (w == "qr") {
      cur_.align = Align::Right;
    } else if (w == "qj" || w == "qd") {
      cur_.align = Align::Justify;
    } else if (w == "li" || w == "lin") {
      cur_.leftIndent = n;
    } else if (w == "ri" || w == "rin") {
      cur_.rightIndent = n;
    } else if (w == "fi") {
      cur_.firstIndent = n;
    } else if (w == "intbl") {
      cur_.inTable = true;
    } else if (w == "cell") {
      // An empty cell is stored as well, so that columns keep their places: a\cell\cell b\cell
      // gives three cells. clear() is needed because a moved-from vector has no promised content.
      rowCells_.push_back(std::move(cell_));
      cell_.clear();
      // Lets emit() close the row when text outside the table follows without a \row.
      rowOpen_ = true;
    } else if (w == "row") {
      endRow();
    } else if (w == "emdash") {
      emit(to1251(0x2014));
    } else if (w == "endash") {
      emit(to1251(0x2013));
    } else if (w == "bullet") {
      emit(to1251(0x2022));
    } else if (w == "lquote") {
      emit(to1251(0x2018));
    } else if (w == "rquote") {
      emit(to1251(0x2019));
    } else if (w == "ldblquote") {
      emit(to1251(0x201C));
    } else if (w == "rdblquote") {
      emit(to1251(0x201D));
    } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
      emit(' ');
    }
  }

  // For an entry such as {\f1\fmodern\fcharset204 Courier New;} \f sets the number under which the
  // words and the name after it are filed.
  void fontTableWord(std::string_view w, int n) {
    if (w == "f") {
      // Has to run before the number changes, because it files the name read so far under the old
      // one.
      endFontEntry();
      fontNumber_ = n;
    } else if (w == "fcharset") {
      if (int cp = codePageOfCharset(n)) fontCodePage_[fontNumber_] = cp;
    } else if (w == "fmodern" || (w == "fprq" && n == 1)) {
      fixedFonts_.insert(fontNumber_);
    }
  }

  // A font's name has been read: a Courier or a mono font is fixed-pitch
  // even where the table does not say so.
  void endFontEntry() {
    // May run more than once for a font, at its ";" and again at the next \f or the table's end.
    // The name is empty by then and matches nothing.
    if (fontName_.find("Courier") != std::string::npos || fontName_.find("Mono") != std::string::npos)
      fixedFonts_.insert(fontNumber_);
    fontName_.clear();
  }

  bool skipOne() {
    if (pendingSkip_ == 0) return false;
    --pendingSkip_;
    return true;
  }

  void text(char c) {
    if (skipOne()) return;
    switch (cur_.dest) {
      case Dest::Text:
        emit(c);
        return;
      case Dest::FontTable:
        if (c == ';') endFontEntry();
        else fontName_ += c;
        return;
      case Dest::ColorTable:
        if (c == ';') {
          // An entry without red, green or blue is the automatic colour, not black, and still
          // takes an index: in {\colortbl;\red255;} entry 0 is empty and \cf1 is red.
          colors_.push_back(colorSet_ ? std::optional<Color>(Color::rgb(red_, green_, blue_)) : std::nullopt);
          red_ = green_ = blue_ = 0;
          colorSet_ = false;
        }
        return;
      case Dest::Skip:
        return;
    }
  }

  void emit(char c) {
    if (cur_.dest == Dest::FontTable) {
      fontName_ += c;
      return;
    }
    if (cur_.dest != Dest::Text) return;
    // The finished row must enter the document before this text, or the two would change places.
    if (!cur_.inTable && rowOpen_) endRow();
    std::vector<Run>& target = cur_.inTable ? cell_ : para_.runs;
    // A new run starts just where the format differs from the last run's, so braces or words that
    // change nothing do not split the text.
    if (target.empty() || !(target.back().format == cur_.format)) target.push_back({{}, cur_.format});
    target.back().text += c;
  }

  // \par: the end of a paragraph, or inside a table of a cell's paragraph.
  void paragraphMark() {
    if (cur_.dest != Dest::Text) return;
    if (cur_.inTable) {
      emit('\n');
      return;
    }
    // A row still waiting goes into the document ahead of this paragraph.
    endRow();
    endParagraph();
  }

  // Alignment and indents are those in force at the mark, not at the first character: a \qc right
  // before \par centres the whole paragraph. An empty paragraph is kept, as a blank line.
  void endParagraph() {
    para_.align = cur_.align;
    para_.leftIndent = cur_.leftIndent;
    para_.rightIndent = cur_.rightIndent;
    para_.firstIndent = cur_.firstIndent;
    doc_.paragraphs.push_back(std::move(para_));
    para_ = Paragraph{};
  }

  void endRow() {
    // A last cell that was never closed by \cell still belongs to the row.
    if (!cell_.empty()) {
      rowCells_.push_back(std::move(cell_));
      cell_.clear();
    }
    // Reached often with no cells at all, from each \par outside a table for example; then no
    // paragraph is made.
    if (rowCells_.empty()) {
      rowOpen_ = false;
      return;
    }
    // Text before the row that was never ended by \par stays its own paragraph.
    if (!para_.runs.empty()) endParagraph();
    Paragraph row;
    row.tableRow = true;
    row.cells = std::move(rowCells_);
    // A cell's last paragraph mark ends the cell, not a line of it.
    for (auto& cellRuns : row.cells)
      if (!cellRuns.empty() && cellRuns.back().text.ends_with('\n')) {
        // "x\n" becomes "x". A run that held nothing but the mark is removed, so its cell ends up
        // without that run. One mark is taken, and earlier ones remain as line breaks.
        cellRuns.back().text.pop_back();
        if (cellRuns.back().text.empty()) cellRuns.pop_back();
      }
    rowCells_.clear();
    doc_.paragraphs.push_back(std::move(row));
    rowOpen_ = false;
  }

  // The group's font decides, or the \deff font while none is chosen. A font without a stored code
  // page uses the document's: with \ansicpg1252, a font of charset 204 still reads as 1251.
  int codePage() const {
    const int font = cur_.font >= 0 ? cur_.font : defaultFont_;
    auto it = fontCodePage_.find(font);
    return it != fontCodePage_.end() ? it->second : ansiCodePage_;
  }

  static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  bool done_ = false;
  std::vector<State> stack_;
  // Open groups beyond kMaxDepth, which have no entry in stack_.
  std::size_t overflow_ = 0;
  State cur_;
  int pendingSkip_ = 0;

  // Without \ansicpg, a document of this system is in Windows-1251.
  int ansiCodePage_ = 1251;
  int defaultFont_ = -1;
  std::map<int, int> fontCodePage_;
  std::set<int> fixedFonts_;
  // The font entry being read; -1 until the table's first \f.
  int fontNumber_ = -1;
  std::string fontName_;

  std::vector<std::optional<Color>> colors_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colorSet_ = false;

  Document doc_;
  // Text outside tables since the last paragraph mark.
  Paragraph para_;
  // The table cell being read; \cell moves it to rowCells_, and endRow() makes those one
  // paragraph.
  std::vector<Run> cell_;
  std::vector<std::vector<Run>> rowCells_;
  bool rowOpen_ = false;
};

}  // namespace

// Each \r\n, lone \r or lone \n ends one line: "a\r\n\r\nb" gives "a", an empty paragraph and "b".
// A break at the very end opens no further line, and empty input gives no paragraphs.
Document plain(std::string_view in) {
  Document doc;
  std::string line;
  auto push = [&] {
    Paragraph p;
    if (!line.empty()) p.runs.push_back({line, {}});
    doc.paragraphs.push_back(std::move(p));
    line.clear();
  };
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '\r' || c == '\n') {
      push();
      if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) push();
  return doc;
}

namespace {

Text runsText(const std::vector<Run>& runs) {
  Text out;
  for (const Run& r : runs) out += r.text;
  return out;
}

}  // namespace

// Cells are joined by tabs, empty ones included, so "a", nothing and "b" give "a\t\tb".
Text Paragraph::plainText() const {
  if (!tableRow) return runsText(runs);
  Text out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i) out += '\t';
    out += runsText(cells[i]);
  }
  return out;
}

Text Document::plainText() const {
  Text out;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    if (i) out += '\n';
    out += paragraphs[i].plainText();
  }
  return out;
}

// Blanks before the opening brace do not hide RTF. When the opening is missing, plain() gets the
// whole input, leading blanks included, so no text is lost.
Document parse(std::string_view input) {
  std::size_t start = 0;
  while (start < input.size() &&
         (input[start] == ' ' || input[start] == '\r' || input[start] == '\n' || input[start] == '\t'))
    ++start;
  if (input.substr(start, 5) != "{\\rtf") return plain(input);
  return Reader(input.substr(start)).read();
}

}  // namespace ui::rtf
