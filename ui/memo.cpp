/*
 * Stores text as separate lines and converts it from and to a single text. `setText` splits and
 * passes the result to `setLines`, which also scrolls to the top; `joined` writes CR LF whatever
 * line ends came in.
 */
#include "ui/memo.h"

namespace ui {

Memo::Memo(Control* parent, std::string name) : Control(parent, std::move(name)) {
  setBounds(0, 0, 185, 89);
  setColor(colors::window);
}

void Memo::setLines(std::vector<Text> lines) {
  lines_ = std::move(lines);
  topLine_ = 0;
  changed(Prop::Lines);
}

void Memo::addLine(const Text& line) {
  // Unlike `setLines`, this leaves the scroll position alone.
  lines_.push_back(line);
  changed(Prop::Lines);
}

Text Memo::joined() const {
  Text out;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i) out += "\r\n";
    out += lines_[i];
  }
  return out;
}

void Memo::setText(const Text& text) {
  std::vector<Text> lines;
  Text line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // CR LF is one line end, so "a\r\nb" gives two lines, while "a\n\nb" gives three with an
      // empty one between.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A final line end adds no empty line: "a\r\n" gives just "a".
  if (!line.empty()) lines.push_back(line);
  setLines(std::move(lines));
}

void Memo::describe(PropertyList& out) const {
  Control::describe(out);
  std::string joinedLf;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i) joinedLf += "\n";
    joinedLf += describeText(lines_[i]);
  }
  for (auto& [k, v] : out)
    if (k == "Text" || k == "Caption") v = joinedLf;
  out.emplace_back("LineCount", std::to_string(lines_.size()));
  out.emplace_back("TopLine", std::to_string(topLine_));
}

bool Memo::property(std::string_view name, std::string& value) const {
  // Lines[i]
  if (name.starts_with("Lines[") && name.ends_with("]")) {
    // Strips the six leading characters and the bracket: "Lines[12]" leaves "12".
    std::size_t i = std::stoul(std::string(name.substr(6, name.size() - 7)));
    value = i < lines_.size() ? describeText(lines_[i]) : "";
    return true;
  }
  return Control::property(name, value);
}

}  // namespace ui
