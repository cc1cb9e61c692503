/*
 * Reduces the HTML of a question to one line of plain text, or refuses it with a reason.
 * reduceHtml() passes once over the markup, copying text, dropping or blanking the tags it knows
 * and collecting the question's own files in a separate list. White space is then collapsed, and
 * entities are decoded last. The first tag that cannot be put as plain text ends the work: `ok` is
 * false, `refused` says why and `text` stays empty, so callers must look at `ok` first.
 */
#include "convert/html.h"

#include <algorithm>
#include <cctype>

#include "common/cp1251.h"

namespace convert {

namespace {

// An address must begin with this to count as one of the question's own files; what follows it is
// the file's name.
constexpr std::string_view kOwnFile = "@@PLUGINFILE@@/";

std::string lower(std::string_view s) {
  std::string out(s);
  // The byte is passed as unsigned char because tolower() is undefined for negative values, which
  // UTF-8 bytes above 127 can be in a plain char.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// A no-break space is not among these, so it is kept when runs of white space are collapsed.
bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Tags that only style the text, and tags that only break it.
bool styling(const std::string& tag) {
  static const char* const kTags[] = {"b", "strong", "i", "em", "u", "span", "font", "small", "big", "mark"};
  return std::any_of(std::begin(kTags), std::end(kTags), [&](const char* t) { return tag == t; });
}
bool breaking(const std::string& tag) {
  static const char* const kTags[] = {"p",  "div", "br", "h1",         "h2", "h3",
                                      "h4", "h5",  "h6", "blockquote", "hr"};
  return std::any_of(std::begin(kTags), std::end(kTags), [&](const char* t) { return tag == t; });
}

// The value of attribute `name` inside a tag's text (after its name).
std::string attribute(std::string_view tag, const std::string& name) {
  std::size_t i = 0;
  while (i < tag.size()) {
    while (i < tag.size() && (isSpace(static_cast<unsigned char>(tag[i])) || tag[i] == '/')) ++i;
    const std::size_t nameStart = i;
    while (i < tag.size() && tag[i] != '=' && !isSpace(static_cast<unsigned char>(tag[i])) && tag[i] != '/')
      ++i;
    const std::string attr = lower(tag.substr(nameStart, i - nameStart));
    while (i < tag.size() && isSpace(static_cast<unsigned char>(tag[i]))) ++i;
    // An attribute without a value, such as "controls", is passed over and the scan goes on with
    // the next one.
    if (i >= tag.size() || tag[i] != '=') {
      if (i == nameStart) ++i;
      continue;
    }
    ++i;
    while (i < tag.size() && isSpace(static_cast<unsigned char>(tag[i]))) ++i;
    std::string value;
    if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
      const char quote = tag[i++];
      const std::size_t end = tag.find(quote, i);
      // With no closing quote the value runs to the end of the tag. The position may then be one
      // past the end, which the loop conditions allow for.
      const std::size_t stop = end == std::string_view::npos ? tag.size() : end;
      value = tag.substr(i, stop - i);
      i = stop + 1;
    } else {
      const std::size_t start = i;
      while (i < tag.size() && !isSpace(static_cast<unsigned char>(tag[i]))) ++i;
      value = tag.substr(start, i - start);
    }
    // The first attribute with this name wins. Its entities are decoded because an address in HTML
    // writes "&" as "&amp;". A missing attribute gives an empty string, which reduceHtml() refuses
    // as an address.
    if (attr == name) return decodeEntities(value);
  }
  return {};
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%20" and the like in a file's address, as the platform writes names.
std::string unescapeUrl(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Needs two hexadecimal digits after the "%", else the sign is copied as it stands. "%20"
    // gives 2 * 16 + 0 = 32, a blank; a Cyrillic letter comes as two such bytes, put together one
    // after the other.
    if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

std::string decodeEntities(std::string_view text) {
  static const struct {
    const char* name;
    char32_t cp;
  } kNamed[] = {{"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},
                {"apos", '\''},    {"nbsp", 0xA0},    {"laquo", 0xAB},   {"raquo", 0xBB},
                {"mdash", 0x2014}, {"ndash", 0x2013}, {"hellip", 0x2026}};
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t semi = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
    // An "&" with no ";" within 10 characters is ordinary text, as in "Q&A". The limit leaves room
    // for the longest references: in "&#x10FFFF;" the ";" is 9 away.
    if (semi == std::string_view::npos || semi - i > 10) {
      out += text[i];
      continue;
    }
    const std::string_view name = text.substr(i + 1, semi - i - 1);
    std::string decoded;
    if (name.size() > 1 && name[0] == '#') {
      char32_t cp = 0;
      const bool hex = name[1] == 'x' || name[1] == 'X';
      // At least one digit must follow "#" or "#x", so "&#x;" is left as written.
      bool digits = name.size() > (hex ? 2u : 1u);
      for (std::size_t d = hex ? 2 : 1; d < name.size() && digits; ++d) {
        const int v = hex ? hexDigit(name[d]) : (name[d] >= '0' && name[d] <= '9' ? name[d] - '0' : -1);
        // The bound is tested before the multiplication, so a long row of digits stops early
        // instead of overflowing.
        digits = v >= 0 && cp < 0x110000;
        cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(std::max(v, 0));
      }
      if (digits) decoded = velmaro::utf8Of(cp);
    } else {
      for (const auto& n : kNamed)
        if (name == n.name) decoded = velmaro::utf8Of(n.cp);
    }
    // An unknown name or a malformed number: the "&" is copied alone and the loop then copies the
    // rest as text.
    if (decoded.empty()) {
      out += text[i];
      continue;
    }
    out += decoded;
    // Goes on after the ";" and does not look at the decoded character again, so "&amp;lt;" gives
    // "&lt;" and not "<".
    i = semi;
  }
  return out;
}

ReducedHtml reduceHtml(std::string_view html) {
  ReducedHtml r;
  std::string raw;  // text with entities still in, blanks where the markup broke it
  std::size_t i = 0;
  while (i < html.size()) {
    if (html[i] != '<') {
      raw += html[i++];
      continue;
    }
    if (html.substr(i, 4) == "<!--") {
      const std::size_t end = html.find("-->", i + 4);
      // A comment that is never closed takes the rest of the text with it.
      i = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    // "<" that starts no tag ("2 < 3" written without its entity) is text.
    const std::size_t letter = i + 1 < html.size() && html[i + 1] == '/' ? i + 2 : i + 1;
    if (letter >= html.size() || !std::isalpha(static_cast<unsigned char>(html[letter]))) {
      raw += html[i++];
      continue;
    }
    // A tag ends at the first '>' outside quotes.
    std::size_t j = i + 1;
    char quote = 0;
    // Quotes are followed so that the ">" in alt="a>b" does not end the tag. A tag that is never
    // closed runs to the end of the text.
    while (j < html.size() && (quote || html[j] != '>')) {
      if (quote && html[j] == quote) quote = 0;
      else if (!quote && (html[j] == '"' || html[j] == '\'')) quote = html[j];
      ++j;
    }
    const std::string_view tag = html.substr(i + 1, j - i - 1);
    i = j + 1;
    std::size_t n = tag.starts_with('/') ? 1 : 0;
    const std::size_t nameStart = n;
    while (n < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[n])))) ++n;
    const std::string name = lower(tag.substr(nameStart, n - nameStart));
    // Styling tags leave nothing behind, not even a blank, so a word that is partly bold stays
    // whole. Breaking tags leave a blank, so "a<br>b" gives "a b".
    if (styling(name)) continue;
    if (breaking(name)) {
      raw += ' ';
      continue;
    }
    // A picture, or a link to a sound, among the question's own files.
    if ((name == "img" || name == "a") && nameStart == 0) {
      const std::string src = attribute(tag.substr(n), name == "img" ? "src" : "href");
      if (!src.starts_with(kOwnFile)) {
        r.ok = false;
        r.refused =
            (name == "img" ? "картинка по адресу «" : "ссылка на «") + src + "», а не на файл вопроса";
        return r;
      }
      // Only the name goes into the list, and its order is that of the text. The blank put in its
      // place keeps the words on both sides apart.
      r.images.push_back(unescapeUrl(std::string_view(src).substr(kOwnFile.size())));
      raw += ' ';
      if (name == "a") {
        // The link's words (the file's name, as a rule) give way to the name.
        std::size_t close = html.find("</", i);
        while (close != std::string_view::npos && close + 2 < html.size() &&
               std::tolower(static_cast<unsigned char>(html[close + 2])) != 'a')
          close = html.find("</", close + 2);
        const std::size_t end = close == std::string_view::npos ? close : html.find('>', close);
        // Continues after the link's closing tag, so that tag is not met again and refused as
        // unknown. A link that is never closed swallows the rest of the text.
        i = end == std::string_view::npos ? html.size() : end + 1;
      }
      continue;
    }
    // Everything not handled above is refused, because dropping the tag could change the meaning:
    // "x<sup>2</sup>" would read as "x2".
    r.ok = false;
    r.refused = "разметку HTML <" + name + "> нельзя свести к тексту";
    return r;
  }
  // Whitespace runs as one blank, as a browser shows them.
  std::string collapsed;
  bool gap = false;
  for (unsigned char c : raw) {
    if (isSpace(c)) {
      gap = true;
      continue;
    }
    // The blank is written only when another character follows and something stands before it, so
    // the ends come out trimmed: "  a \n b " gives "a b".
    if (gap && !collapsed.empty()) collapsed += ' ';
    gap = false;
    collapsed += static_cast<char>(c);
  }
  // Decoding comes last, so that "&lt;b&gt;" stays visible text instead of being taken for a tag,
  // and "&nbsp;" is not merged with other blanks.
  r.text = decodeEntities(collapsed);
  return r;
}

ReducedHtml reduceText(const std::string& text, bool html) {
  // Only HTML can be refused; plain text leaves `ok` true and the list of images empty.
  if (html) return reduceHtml(text);
  ReducedHtml r;
  r.text = oneLine(text);
  return r;
}

}  // namespace convert
