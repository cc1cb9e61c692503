#pragma once
// The platform keeps question texts as HTML. What a line of a test can show
// is plain text, so a text is reduced: paragraphs and line breaks become
// blanks, emphasis is dropped, entities become their characters, and a
// picture or a link among the question's own files is told by its file name
// (a link's words give way to it). Markup whose meaning would be lost (tables,
// lists, other links, super- and subscripts) makes the text one that cannot
// be reduced.
#include <string>
#include <string_view>
#include <vector>

#include "convert/bank.h"

namespace convert {

struct ReducedHtml {
  bool ok = true;
  std::string text;                 // UTF-8, whitespace runs as one blank, trimmed
  std::string refused;              // why not, when !ok (UTF-8)
  std::vector<std::string> images;  // the question's own files it shows, in order
};

ReducedHtml reduceHtml(std::string_view html);
// A text as one plain line: reduced as above when it is HTML, else its
// lines joined (oneLine).
ReducedHtml reduceText(const std::string& text, bool html);

// Character references and the named entities a text editor writes
// (&amp; &lt; &gt; &quot; &apos; &nbsp; &laquo; &raquo; &mdash; &ndash;
// &hellip; &#NN; &#xNN;) as UTF-8; anything else stays as written.
std::string decodeEntities(std::string_view text);

}  // namespace convert
