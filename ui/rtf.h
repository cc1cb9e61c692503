#pragma once
// Our reader of Rich Text: the part of RTF that documents of the library use
// (text in the document's code page or as Unicode escapes, paragraphs and
// line breaks, tabs, bold, italic, underline, font size, the colour table,
// alignment and indents, simple tables) turned into paragraphs of formatted
// runs. Everything else is passed over. Bad input never stops it: it reads
// what it can, in one pass, in time and memory linear in the input.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/types.h"

namespace ui::rtf {

struct CharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool monospace = false;  // the run's font is a fixed-pitch one
  int halfPoints = 24;     // font size in half points (\fs)
  std::optional<Color> color;
  bool operator==(const CharFormat&) const = default;
};

// Text of one format, Windows-1251 ("\n" inside marks a line break, "\t" a
// tab).
struct Run {
  Text text;
  CharFormat format;
};

enum class Align { Left, Center, Right, Justify };

// A paragraph, or a table row whose cells each hold runs (a cell's own
// paragraphs separated by line breaks).
struct Paragraph {
  std::vector<Run> runs;
  Align align = Align::Left;
  int leftIndent = 0;  // twips
  int rightIndent = 0;
  int firstIndent = 0;
  bool tableRow = false;
  std::vector<std::vector<Run>> cells;

  // The paragraph's text: runs joined; cells joined by tabs.
  Text plainText() const;
};

struct Document {
  std::vector<Paragraph> paragraphs;
  // Paragraphs joined by "\n", as the rich-text box's text reads.
  Text plainText() const;
};

// Reads an RTF document. Text that does not begin with "{\rtf" is taken as
// plain text, a paragraph a line.
Document parse(std::string_view input);
// Plain text as a document: a paragraph a line (CR LF, CR or LF).
Document plain(std::string_view input);

}  // namespace ui::rtf
