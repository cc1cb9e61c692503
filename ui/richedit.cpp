/*
 * Turns the content given to the box into a document, from RTF or from plain text, keeps text_
 * equal to that document's plain text and reports the change as Prop::Lines.
 */
#include "ui/richedit.h"

namespace ui {

RichEdit::RichEdit(Control* parent, std::string name) : Control(parent, std::move(name)) {
  setBounds(0, 0, 185, 89);
  setColor(colors::window);
}

void RichEdit::load(std::string_view content) {
  document_ = plainText_ ? rtf::plain(content) : rtf::parse(content);
  text_ = document_.plainText();
  changed(Prop::Lines);
}

void RichEdit::setText(const Text& text) {
  // load() picks its reader by this flag, so it is set for one call and put back; a text beginning
  // with "{\rtf" stays literal here.
  const bool was = plainText_;
  plainText_ = true;
  load(text);
  plainText_ = was;
}

bool RichEdit::property(std::string_view name, std::string& value) const {
  if (name.starts_with("Lines[") && name.ends_with("]")) {
    const std::size_t i = std::stoul(std::string(name.substr(6, name.size() - 7)));
    value = i < document_.paragraphs.size() ? describeText(document_.paragraphs[i].plainText()) : "";
    return true;
  }
  return Control::property(name, value);
}

void RichEdit::describe(PropertyList& out) const {
  Control::describe(out);
  out.emplace_back("ParagraphCount", std::to_string(document_.paragraphs.size()));
  out.emplace_back("LineCount", std::to_string(document_.paragraphs.size()));
  out.emplace_back("PlainText", describeBool(plainText_));
}

}  // namespace ui
