// velmaro-rtfdoc: writes the trainer's library documents as RTF.
//
//   velmaro-rtfdoc doc SOURCE OUT.rtf
//       A document from its source in our small markup (UTF-8):
//         # Title               centred, large, bold
//         ## Heading            bold, dark blue
//         ### Subheading        bold
//         - item                a bulleted list item
//         1. item               a numbered list item, numbered as written
//         > line                a centred paragraph
//         ~ line                a line of a verse; the lines of a stanza stay together
//         | a | b |             a table row, one cell between bars
//             code              (four blanks) a line in a fixed-pitch font
//         ---                   an empty paragraph
//         @image FILE           a JPEG picture (relative to the source), 12 cm wide, centred
//         an empty line ends a paragraph; other lines join into one
//       Inline: **bold**, __italic__, !!red!!.
//   velmaro-rtfdoc listing OUT.rtf TITLE FILE...
//       A listing of source files, each under its file name, line by line.
//
// Text goes out in Windows-1251 (\'hh); a character Windows-1251 lacks goes
// out as \uN with "?" for readers that know no Unicode.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp1251.h"

namespace {

// Builds a whole RTF document as one string, from marked-up text or from source files, and writes
// it in a single step at the end. In document, the start of a line decides its kind; ordinary text
// and verse lines wait in two buffers, which are flushed before anything else is put out, so the
// source order is kept. Text passes through escape, directly or by way of inlineText. header opens
// the outer RTF group, and document and listing each close it. Errors are thrown up to main, and
// as the result is built before the output file is opened, an unreadable source or picture leaves
// an earlier output as it was.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// UTF-8 text as RTF text.
std::string escape(const std::string& utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      // These three characters are RTF syntax and need a backslash to appear as text.
      if (b == '\\' || b == '{' || b == '}') out += '\\';
      if (b == '\t') out += "\\tab ";
      else if (b != '\r') out += static_cast<char>(b);
      ++i;
      continue;
    }
    // The lead byte tells the length of the UTF-8 sequence; a byte that cannot lead one is taken
    // alone. substr shortens a sequence cut off by the end of the text.
    const int len = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    const std::string ch = utf8.substr(i, len);
    i += len;
    const std::string w = velmaro::toCp1251(ch);
    // A lone "?" counts as no equivalent in Windows-1251. A real question mark never gets here,
    // being ASCII. Cyrillic А (D0 90) becomes \'c0.
    if (w.size() == 1 && w != "?") {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned char>(w[0]));
      out += hex;
      continue;
    }
    char32_t cp = len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len && k < static_cast<int>(ch.size()); ++k) cp = (cp << 6) | (ch[k] & 0x3F);
    if (cp > 0xFFFF) cp = '?';
    const int signedCp = cp > 32767 ? static_cast<int>(cp) - 65536 : static_cast<int>(cp);
    out += "\\u" + std::to_string(signedCp) + "?";
  }
  return out;
}

// Inline marks: **bold**, __italic__, !!red!!.
std::string inlineText(const std::string& utf8) {
  std::string out;
  bool bold = false, italic = false, red = false;
  std::string plain;
  auto flush = [&] {
    out += escape(plain);
    plain.clear();
  };
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const std::string two = utf8.substr(i, 2);
    if (two == "**" || two == "__" || two == "!!") {
      flush();
      bool& flag = two == "**" ? bold : two == "__" ? italic : red;
      flag = !flag;
      out += two == "**"   ? (flag ? "\\b " : "\\b0 ")
             : two == "__" ? (flag ? "\\i " : "\\i0 ")
                           : (flag ? "\\cf2 " : "\\cf0 ");
      ++i;
      continue;
    }
    plain += utf8[i];
  }
  flush();
  // A mark left open is closed here, so that its style does not run past this piece of text.
  if (bold) out += "\\b0 ";
  if (italic) out += "\\i0 ";
  if (red) out += "\\cf0 ";
  return out;
}

// Opens the outer group and leaves it open: the caller must append the closing brace. The numbers
// used elsewhere refer to these tables: \f0 to \f2 are the fonts, \cf1 is dark blue, \cf2 red, and
// \cf0 the default colour.
std::string header(const std::string& title) {
  return "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
         "{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}{\\f1\\fswiss\\fcharset204 Arial;}"
         "{\\f2\\fmodern\\fcharset204 Courier New;}}"
         "{\\colortbl;\\red0\\green0\\blue128;\\red170\\green0\\blue0;}"
         "{\\info{\\title " +
         escape(title) +
         "}{\\author Velmaro}{\\company Velmaro}}"
         "\\paperw11906\\paperh16838\\margl1418\\margr851\\margt1134\\margb1134"
         "\\viewkind4\\uc1\n";
}

// \pard\plain drops whatever the previous paragraph set. Sizes are in half-points, so \fs24 is 12
// pt. Callers add their own settings after it, and a later \sa60 replaces the \sa120 here.
const char* kBody = "\\pard\\plain\\f0\\fs24\\sa120 ";

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  // A last line without a newline is kept, while a newline at the very end adds no empty line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// "12. " at the start of a line: the length of the number and its dot, or 0.
std::size_t itemNumber(const std::string& line) {
  std::size_t digits = 0;
  while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
  // The blank after the dot is required, so "12. text" gives 3 while "3.14" gives 0 and stays
  // ordinary text.
  if (digits == 0 || line.compare(digits, 2, ". ") != 0) return 0;
  return digits + 1;
}

std::string trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// The width and height of a JPEG, from its first frame header.
bool jpegSize(const std::string& b, int& w, int& h) {
  // Skips the two-byte start marker; from there on the segments follow one another.
  std::size_t at = 2;
  while (at + 9 < b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
    const auto marker = static_cast<unsigned char>(b[at + 1]);
    const std::size_t length =
        (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    // C0 to CF are frame headers except C4, C8 and CC, which mark other things. In a frame header
    // the height comes before the width, both high byte first.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      h = (static_cast<unsigned char>(b[at + 5]) << 8) | static_cast<unsigned char>(b[at + 6]);
      w = (static_cast<unsigned char>(b[at + 7]) << 8) | static_cast<unsigned char>(b[at + 8]);
      return true;
    }
    // The length counts its own two bytes but not the two of the marker: a segment at 2 with
    // length 16 is followed by one at 20.
    at += 2 + length;
  }
  return false;
}

std::string picture(const std::filesystem::path& file) {
  const std::string bytes = readFile(file);
  int w = 0, h = 0;
  if (!jpegSize(bytes, w, h)) throw std::runtime_error("not a JPEG: " + file.string());
  const int goalW = 6804;  // 12 cm in twips
  // Keeps the proportions: 800 by 600 pixels gives 6804 * 600 / 800 = 5103 twips. JPEG sizes are
  // at most 65535, so the product fits an int.
  const int goalH = goalW * h / w;
  std::string out = "\\pard\\plain\\qc\\sa120 {\\pict\\jpegblip\\picw" + std::to_string(w) + "\\pich" +
                    std::to_string(h) + "\\picwgoal" + std::to_string(goalW) + "\\pichgoal" +
                    std::to_string(goalH) + "\n";
  static const char* hex = "0123456789abcdef";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out += hex[static_cast<unsigned char>(bytes[i]) >> 4];
    out += hex[static_cast<unsigned char>(bytes[i]) & 15];
    // Breaks the hex data after every 64 bytes, or 128 digits; RTF readers skip these newlines.
    if (i % 64 == 63) out += '\n';
  }
  return out + "}\\par\n";
}

std::string document(const std::string& source, const std::filesystem::path& folder) {
  const std::vector<std::string> lines = splitLines(source);
  std::string title = "Velmaro";
  // The title is needed before the body, because the header carries it, so the first "# " line is
  // looked up in advance.
  for (const auto& l : lines)
    if (l.rfind("# ", 0) == 0) {
      title = l.substr(2);
      break;
    }
  std::string out = header(title);
  std::string para;  // the running paragraph's text
  std::vector<std::string> verse;
  // Inline marks are read only now, on the joined text, so a bold passage may run over several
  // source lines.
  auto flushPara = [&] {
    if (!para.empty()) out += std::string(kBody) + "\\qj " + inlineText(para) + "\\par\n";
    para.clear();
  };
  auto flushVerse = [&] {
    if (verse.empty()) return;
    out += std::string(kBody) + "\\li1134 ";
    // The lines of a stanza are joined by line breaks inside a single paragraph.
    for (std::size_t i = 0; i < verse.size(); ++i) out += (i ? "\\line " : "") + inlineText(verse[i]);
    out += "\\par\n";
    verse.clear();
  };
  // At most one of the two buffers holds anything, since adding to either flushes the other first.
  // The order of the calls therefore does not matter.
  auto flush = [&] {
    flushPara();
    flushVerse();
  };
  for (const std::string& raw : lines) {
    const std::string line = raw;
    // Tested before the blank-line case, so a line of four or more blanks becomes an empty code
    // line and not just a paragraph break. Marks are left as they stand in code.
    if (line.rfind("    ", 0) == 0) {
      flush();
      out += "\\pard\\plain\\f2\\fs18\\sa0 " + escape(line.substr(4)) + "\\par\n";
    } else if (trim(line).empty()) {
      flush();
    } else if (line.rfind("### ", 0) == 0) {
      flush();
      // \keepn holds a heading on the same page as the paragraph after it.
      out += "\\pard\\plain\\f1\\fs24\\b\\sb120\\sa60\\keepn " + inlineText(line.substr(4)) + "\\par\n";
    } else if (line.rfind("## ", 0) == 0) {
      flush();
      out += "\\pard\\plain\\f1\\fs28\\b\\cf1\\sb240\\sa120\\keepn " + inlineText(line.substr(3)) + "\\par\n";
    } else if (line.rfind("# ", 0) == 0) {
      flush();
      out += "\\pard\\plain\\qc\\f1\\fs36\\b\\cf1\\sa240 " + inlineText(line.substr(2)) + "\\par\n";
    } else if (line.rfind("- ", 0) == 0) {
      flush();
      out += std::string(kBody) + "\\li567\\fi-283\\sa60 \\bullet\\tab " + inlineText(line.substr(2)) +
             "\\par\n";
    } else if (const std::size_t number = itemNumber(line)) {
      flush();
      // The number is copied unescaped, being just digits and a dot. The negative indent hangs it
      // to the left of the text.
      out += std::string(kBody) + "\\li567\\fi-340\\sa60 " + line.substr(0, number) + "\\tab " +
             inlineText(trim(line.substr(number))) + "\\par\n";
    } else if (line.rfind(">> ", 0) == 0) {
      flush();
      // Sets the paragraph flush right.
      out += std::string(kBody) + "\\qr " + inlineText(line.substr(3)) + "\\par\n";
    } else if (line.rfind("> ", 0) == 0) {
      flush();
      out += std::string(kBody) + "\\qc " + inlineText(line.substr(2)) + "\\par\n";
    } else if (line.rfind("~", 0) == 0) {
      flushPara();
      verse.push_back(trim(line.substr(1)));
    } else if (line.rfind("|", 0) == 0) {
      flush();
      std::vector<std::string> cells;
      std::string rest = trim(line);
      // Without this the closing bar would add an empty cell: "| a | b |" must give "a" and "b". A
      // line holding a single bar still gives one empty cell, so the division below never meets
      // zero.
      if (rest.size() >= 2 && rest.back() == '|') rest.pop_back();
      std::size_t at = 1;
      while (at <= rest.size()) {
        const auto bar = rest.find('|', at);
        cells.push_back(trim(rest.substr(at, bar == std::string::npos ? std::string::npos : bar - at)));
        if (bar == std::string::npos) break;
        at = bar + 1;
      }
      // The row shares 9600 twips equally, just under the 9637 between the margins. Two cells end
      // at 4800 and 9600, three at 3200, 6400 and 9600. Rows are laid out independently, so
      // columns line up only between rows with the same number of cells.
      const int width = 9600 / static_cast<int>(cells.size());
      out += "\\trowd\\trgaph70\\trleft0";
      // RTF wants the borders and right edge of every cell before the text of the first.
      for (std::size_t i = 0; i < cells.size(); ++i)
        out +=
            "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brd"
            "rw10"
            "\\cellx" +
            std::to_string(width * static_cast<int>(i + 1));
      out += "\n";
      for (const auto& c : cells) out += "\\pard\\plain\\intbl\\f0\\fs22 " + inlineText(c) + "\\cell ";
      out += "\\row\n\\pard\n";
    } else if (line.rfind("@image ", 0) == 0) {
      flush();
      out += picture(folder / trim(line.substr(7)));
    } else if (trim(line) == "---") {
      flush();
      out += std::string(kBody) + "\\par\n";
    } else {
      flushVerse();
      para += (para.empty() ? "" : " ") + trim(line);
    }
  }
  // Puts out a paragraph or stanza that the end of the source cuts off without an empty line.
  flush();
  return out + "}\n";
}

std::string listing(const std::string& title, const std::vector<std::filesystem::path>& files) {
  std::string out = header(title);
  out += "\\pard\\plain\\qc\\f1\\fs32\\b\\cf1\\sa240 " + escape(title) + "\\par\n";
  for (const auto& f : files) {
    out += "\\pard\\plain\\f1\\fs24\\b\\cf1\\sb240\\sa60\\keepn " + escape(f.filename().string()) + "\\par\n";
    // Goes through escape and not inlineText, so that ** or __ in source code is printed as it is.
    for (const std::string& line : splitLines(readFile(f)))
      out += "\\pard\\plain\\f2\\fs18\\sa0 " + escape(line) + "\\par\n";
  }
  return out + "}\n";
}

void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "doc" && argc == 4) {
      writeFile(argv[3], document(readFile(argv[2]), std::filesystem::path(argv[2]).parent_path()));
      return 0;
    }
    if (mode == "listing" && argc >= 4) {
      // With no files given the range is empty, and the listing holds only its title. In this mode
      // the output path comes first, in doc mode last.
      std::vector<std::filesystem::path> files(argv + 4, argv + argc);
      writeFile(argv[2], listing(argv[3], files));
      return 0;
    }
    std::cerr << "usage: velmaro-rtfdoc doc SOURCE OUT.rtf | listing OUT.rtf TITLE FILE...\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "velmaro-rtfdoc: " << e.what() << "\n";
    return 1;
  }
}
