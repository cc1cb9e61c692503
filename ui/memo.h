#pragma once
#include <vector>

#include "ui/control.h"

namespace ui {

enum class ScrollBars { None, Vertical, Horizontal, Both };

// A box of lines.
class Memo : public Control {
 public:
  Memo(Control* parent, std::string name);
  const char* kindName() const override { return "Memo"; }
  bool captionNames() const override { return false; }
  bool tabStop() const override { return true; }

  const std::vector<Text>& lines() const { return lines_; }
  void setLines(std::vector<Text> lines);
  void addLine(const Text& line);
  void clear() { setLines({}); }
  // The lines joined by CR LF, as a memo's text reads.
  Text joined() const;
  // Replaces the lines with the text split at its line ends.
  void setText(const Text& text) override;

  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool v) {
    readOnly_ = v;
    changed(Prop::Style);
  }
  bool bordered() const { return bordered_; }
  void setBordered(bool v) {
    bordered_ = v;
    changed(Prop::Style);
  }
  ScrollBars scrollBars() const { return scrollBars_; }
  void setScrollBars(ScrollBars v) {
    scrollBars_ = v;
    changed(Prop::Style);
  }
  // The first line shown (scroll position).
  int topLine() const { return topLine_; }
  void setTopLine(int v) {
    topLine_ = v;
    changed(Prop::Selection);
  }

  void describe(PropertyList& out) const override;
  bool property(std::string_view name, std::string& value) const override;

 private:
  std::vector<Text> lines_;
  bool readOnly_ = false;
  bool bordered_ = true;
  ScrollBars scrollBars_ = ScrollBars::None;
  int topLine_ = 0;
};

}  // namespace ui
