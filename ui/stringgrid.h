#pragma once
#include <vector>

#include "ui/control.h"

namespace ui {

// A grid of text cells. Rows are numbered from 0 (the fixed header rows
// first); `row` is the selected row.
class StringGrid : public Control {
 public:
  StringGrid(Control* parent, std::string name, int colCount = 5, int rowCount = 5);
  const char* kindName() const override { return "StringGrid"; }
  bool tabStop() const override { return true; }

  int colCount() const { return colCount_; }
  int rowCount() const { return rowCount_; }
  void setColCount(int n);
  // Rows beyond the new count lose their cells.
  void setRowCount(int n);
  int fixedRows() const { return fixedRows_; }
  void setFixedRows(int n) {
    fixedRows_ = n;
    changed(Prop::Layout);
  }
  int fixedCols() const { return fixedCols_; }
  void setFixedCols(int n) {
    fixedCols_ = n;
    changed(Prop::Layout);
  }
  int colWidth(int col) const;
  void setColWidth(int col, int width);
  int defaultRowHeight() const { return rowHeight_; }
  void setDefaultRowHeight(int h) {
    rowHeight_ = h;
    changed(Prop::Layout);
  }
  Color fixedColor() const { return fixedColor_; }
  void setFixedColor(Color c) {
    fixedColor_ = c;
    changed(Prop::Color);
  }
  bool rowSelect() const { return rowSelect_; }
  void setRowSelect(bool v) {
    rowSelect_ = v;
    changed(Prop::Style);
  }

  // Cells[col, row]; reading outside the grid gives an empty text.
  const Text& cell(int col, int row) const;
  void setCell(int col, int row, const Text& text);
  void clearCells();

  int row() const { return row_; }
  void setRow(int r);

  std::function<void()> onDblClick;
  std::function<void(char& key)> onKeyPress;

  // The user clicks (or double-clicks) a row: it becomes the selected row
  // and the click handlers run. The header row cannot be selected.
  bool userSelect(int row, bool doubleClick, std::string& why);
  // The second press of a double click on the row the first one selected.
  bool userDoubleClick(std::string& why);
  bool userKey(char& key) override;

  void describe(PropertyList& out) const override;
  bool property(std::string_view name, std::string& value) const override;

 private:
  int colCount_, rowCount_;
  int fixedRows_ = 1, fixedCols_ = 1;
  int rowHeight_ = 24;
  int row_ = 1;
  bool rowSelect_ = false;
  Color fixedColor_ = colors::btnFace;
  std::vector<int> colWidths_;
  std::vector<std::vector<Text>> cells_;  // [row][col], grown on demand
};

}  // namespace ui
