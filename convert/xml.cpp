/*
 * Parses an XML text into a tree of elements in one forward pass, with no validation against a
 * document type. The parser keeps a single position and line counter; element calls itself for
 * each child and copies names, attributes and decoded text into the tree. The first fault stores a
 * message and makes each caller return false up to run, which reports it with the line reached.
 * Depth and node count are limited so that a strange document ends in an error instead of
 * exhausting stack or memory.
 */
#include "convert/xml.h"

#include <cctype>

#include "common/cp1251.h"

namespace convert {

namespace {

// Bounds the recursion of element, one call a level; the root is at depth 0, so 64 levels are
// accepted.
constexpr int kMaxDepth = 64;
// Elements and attributes of one document: a real bank of thousands of
// questions holds far fewer, and memory stays a small multiple of the file.
constexpr long kMaxNodes = 500000;

// Bytes from 0x80 up are accepted without decoding, which lets names in any UTF-8 script through.
// The parameter is unsigned because isalnum is undefined for negative values.
bool nameChar(unsigned char c) {
  return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ':' || c >= 0x80;
}
bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The five entities of XML and character references; an unknown entity is a
// fault of the document.
bool decode(std::string_view raw, std::string& out) {
  // Appends to `out` without clearing it, which element relies on to gather an element's text in
  // pieces. After a failure `out` may hold part of the text.
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '&') {
      out += raw[i];
      continue;
    }
    const std::size_t semi = raw.find(';', i);
    // The limit keeps a stray "&" from pairing with a distant semicolon; the longest plain
    // reference, "&#x10FFFF;", has a distance of 9.
    if (semi == std::string_view::npos || semi - i > 12) return false;
    const std::string_view name = raw.substr(i + 1, semi - i - 1);
    if (name == "amp") out += '&';
    else if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name.size() > 1 && name[0] == '#') {
      // For "&#x41;" the name is "#x41": digits start at index 2 and give 4 * 16 + 1 = 65, the
      // letter A. A decimal reference starts at index 1.
      const bool hex = name[1] == 'x';
      char32_t cp = 0;
      if (name.size() == (hex ? 2u : 1u)) return false;
      for (std::size_t d = hex ? 2 : 1; d < name.size(); ++d) {
        const char c = name[d];
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
        // Checking the value before each further digit keeps it from overflowing: 0x10FFFF * 16 +
        // 15 still fits in 32 bits.
        if (v < 0 || cp > 0x10FFFF) return false;
        cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(v);
      }
      const std::string character = velmaro::utf8Of(cp);
      if (character.empty()) return false;
      out += character;
    } else {
      return false;
    }
    i = semi;
  }
  return true;
}

// Holds the state of one parse. Position and line move together in advance, so no other method may
// change at_ directly, or the reported lines would drift.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  XmlDocument run() {
    XmlDocument doc;
    if (s_.starts_with("\xEF\xBB\xBF")) advance(3);
    if (!prolog()) return fail(doc);
    if (at_ >= s_.size() || s_[at_] != '<') {
      error_ = "нет корневого элемента";
      return fail(doc);
    }
    if (!element(doc.root, 0)) return fail(doc);
    if (!prolog() || at_ < s_.size()) {
      // prolog may have failed with its own message, such as an unclosed comment; the general one
      // is set only if there is none.
      if (error_.empty()) error_ = "после корневого элемента ещё что-то есть";
      return fail(doc);
    }
    doc.ok = true;
    return doc;
  }

 private:
  // line_ is where parsing stopped. skipPast does not move on failure, so an unclosed comment is
  // reported at its start, not at the end of the document. The move is explicit because doc is a
  // reference and would otherwise be copied.
  XmlDocument fail(XmlDocument& doc) {
    doc.ok = false;
    doc.errorLine = line_;
    doc.error = error_;
    return std::move(doc);
  }

  void advance(std::size_t n) {
    for (std::size_t i = 0; i < n && at_ < s_.size(); ++i)
      if (s_[at_++] == '\n') ++line_;
  }
  void skipSpace() {
    while (at_ < s_.size() && space(s_[at_])) advance(1);
  }
  // Moves behind the next `end`, counting the lines passed over.
  bool skipPast(std::string_view end, const char* what) {
    const std::size_t found = s_.find(end, at_);
    if (found == std::string_view::npos) {
      error_ = std::string("не закрыт ") + what;
      return false;
    }
    advance(found + end.size() - at_);
    return true;
  }

  // Whitespace, comments, processing instructions, a document type.
  bool prolog() {
    for (;;) {
      skipSpace();
      if (s_.substr(at_).starts_with("<?")) {
        if (!skipPast("?>", "заголовок <?…?>")) return false;
      } else if (s_.substr(at_).starts_with("<!--")) {
        if (!skipPast("-->", "комментарий <!--…-->")) return false;
      } else if (s_.substr(at_).starts_with("<!DOCTYPE")) {
        if (!skipPast(">", "<!DOCTYPE …>")) return false;
      } else {
        return true;
      }
    }
  }

  // Gives an empty string, without moving, if no name character stands here; callers must test for
  // that.
  std::string name() {
    const std::size_t start = at_;
    while (at_ < s_.size() && nameChar(static_cast<unsigned char>(s_[at_]))) advance(1);
    return std::string(s_.substr(start, at_ - start));
  }

  bool counted() {
    if (++nodes_ <= kMaxNodes) return true;
    error_ = "в документе больше " + std::to_string(kMaxNodes) + " элементов и атрибутов";
    return false;
  }

  // Expects at_ on the opening "<" and on success leaves it just behind the element's end.
  bool element(XmlElement& e, int depth) {
    if (!counted()) return false;
    if (depth >= kMaxDepth) {
      error_ = "элементы вложены глубже " + std::to_string(kMaxDepth) + " уровней";
      return false;
    }
    e.line = line_;
    advance(1);  // '<'
    e.name = name();
    if (e.name.empty()) {
      error_ = "после «<» нет имени элемента";
      return false;
    }
    for (;;) {
      skipSpace();
      if (at_ >= s_.size()) {
        error_ = "тег <" + e.name + "> не закрыт";
        return false;
      }
      // A self-closing element is complete here, with no text or children.
      if (s_.substr(at_).starts_with("/>")) {
        advance(2);
        return true;
      }
      if (s_[at_] == '>') {
        advance(1);
        break;
      }
      std::string attr = name();
      if (!counted()) return false;
      skipSpace();
      if (attr.empty() || at_ >= s_.size() || s_[at_] != '=') {
        error_ = "неверный атрибут в теге <" + e.name + ">";
        return false;
      }
      advance(1);
      skipSpace();
      if (at_ >= s_.size() || (s_[at_] != '"' && s_[at_] != '\'')) {
        error_ = "значение атрибута без кавычек в теге <" + e.name + ">";
        return false;
      }
      // The value ends at the same kind of quote that opened it, so the other kind may stand
      // inside.
      const char quote = s_[at_];
      advance(1);
      const std::size_t end = s_.find(quote, at_);
      if (end == std::string_view::npos) {
        error_ = "не закрыты кавычки атрибута";
        return false;
      }
      std::string value;
      // Decoding happens before the position moves, so a bad reference is reported at the line
      // where the value starts.
      if (!decode(s_.substr(at_, end - at_), value)) {
        error_ = "неверная ссылка «&…;» в атрибуте";
        return false;
      }
      advance(end + 1 - at_);
      e.attributes.emplace_back(std::move(attr), std::move(value));
    }
    // Content up to the matching end tag.
    for (;;) {
      if (at_ >= s_.size()) {
        error_ = "элемент <" + e.name + "> не закрыт";
        return false;
      }
      // The longer openings are tested first; a bare "<" would match them all and be taken for a
      // child element.
      const std::string_view rest = s_.substr(at_);
      if (rest.starts_with("<![CDATA[")) {
        advance(9);
        const std::size_t end = s_.find("]]>", at_);
        if (end == std::string_view::npos) {
          error_ = "не закрыт раздел CDATA";
          return false;
        }
        // CDATA is copied as it stands, so "&amp;" inside it remains five characters.
        e.text += s_.substr(at_, end - at_);
        advance(end + 3 - at_);
      } else if (rest.starts_with("<!--")) {
        if (!skipPast("-->", "комментарий <!--…-->")) return false;
      } else if (rest.starts_with("<?")) {
        if (!skipPast("?>", "инструкция <?…?>")) return false;
      } else if (rest.starts_with("</")) {
        advance(2);
        const std::string closing = name();
        skipSpace();
        if (closing != e.name || at_ >= s_.size() || s_[at_] != '>') {
          error_ = "элемент <" + e.name + "> закрыт тегом </" + closing + ">";
          return false;
        }
        advance(1);
        return true;
      } else if (rest[0] == '<') {
        // The child is created in place and filled through a reference. Deeper calls grow only
        // their own element's children, so the reference stays valid.
        e.children.emplace_back();
        if (!element(e.children.back(), depth + 1)) return false;
      } else {
        // Text up to the next "<" or the end of input. Pieces around children are joined in one
        // string: in <a>x<b/>y</a> the text of a is "xy".
        const std::size_t end = std::min(s_.find('<', at_), s_.size());
        if (!decode(s_.substr(at_, end - at_), e.text)) {
          error_ = "неверная ссылка «&…;» в тексте";
          return false;
        }
        advance(end - at_);
      }
    }
  }

  // A view, so the caller's text must live as long as the parser; the finished tree holds its own
  // strings.
  std::string_view s_;
  std::size_t at_ = 0;
  int line_ = 1;
  long nodes_ = 0;
  std::string error_;
};

}  // namespace

// Looks at direct children only and returns the first match. The pointer leads into `children` and
// is lost when that list changes or the document goes.
const XmlElement* XmlElement::child(std::string_view n) const {
  for (const XmlElement& c : children)
    if (c.name == n) return &c;
  return nullptr;
}

// An absent attribute and an empty one look the same to the caller.
std::string XmlElement::attribute(std::string_view n) const {
  for (const auto& [key, value] : attributes)
    if (key == n) return value;
  return {};
}

// Reads both <name><text>x</text></name> and <name>x</name> as "x"; a missing child gives an empty
// string.
std::string XmlElement::textOf(std::string_view n) const {
  const XmlElement* c = child(n);
  if (!c) return {};
  const XmlElement* t = c->child("text");
  return t ? t->text : c->text;
}

XmlDocument parseXml(std::string_view text) { return Parser(text).run(); }

}  // namespace convert
