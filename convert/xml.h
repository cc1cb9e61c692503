#pragma once
// A small reader of XML documents as the learning platform exports them:
// elements, attributes, text, CDATA sections, comments and processing
// instructions. No external entities and no entity definitions are ever
// read (a document type declaration is passed over), elements nest at most
// 64 deep and a document holds at most 500 000 elements and attributes, so
// no document can make the reader run away.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace convert {

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<XmlElement> children;
  std::string text;  // the element's own text and CDATA, entities decoded
  int line = 0;      // where its start tag is

  const XmlElement* child(std::string_view name) const;
  std::string attribute(std::string_view name) const;
  // The text of child `name`'s child "text" (the platform's way of holding
  // a text), or of child `name` itself when it has no "text".
  std::string textOf(std::string_view name) const;
};

struct XmlDocument {
  bool ok = false;
  XmlElement root;
  int errorLine = 0;
  std::string error;  // UTF-8, when !ok
};

XmlDocument parseXml(std::string_view text);

}  // namespace convert
