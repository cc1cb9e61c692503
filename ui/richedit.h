#pragma once
// A read-only box of formatted text with a vertical scroll bar. Its content
// is replaced whole: from RTF (formatted mode) or as plain text. `text()`
// is the document's plain text, paragraphs joined by "\n".
#include "ui/control.h"
#include "ui/memo.h"
#include "ui/rtf.h"

namespace ui {

class RichEdit : public Control {
 public:
  RichEdit(Control* parent, std::string name);
  const char* kindName() const override { return "RichEdit"; }
  bool captionNames() const override { return false; }

  // False: the next load reads RTF; true: it takes the bytes as plain text.
  bool plainText() const { return plainText_; }
  void setPlainText(bool v) { plainText_ = v; }
  // Replaces the whole content and scrolls to the top.
  void load(std::string_view content);
  const rtf::Document& document() const { return document_; }
  // Plain text replaces the content as one paragraph a line.
  void setText(const Text& text) override;

  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool v) {
    readOnly_ = v;
    changed(Prop::Style);
  }
  ScrollBars scrollBars() const { return scrollBars_; }
  void setScrollBars(ScrollBars v) {
    scrollBars_ = v;
    changed(Prop::Style);
  }

  void describe(PropertyList& out) const override;
  // Also Lines[i]: the text of paragraph i.
  bool property(std::string_view name, std::string& value) const override;

 private:
  rtf::Document document_;
  bool plainText_ = false;
  bool readOnly_ = false;
  ScrollBars scrollBars_ = ScrollBars::None;
};

}  // namespace ui
