#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "ui/control.h"

namespace ui {

// A grid of text cells. Rows are numbered from 0 (the fixed header rows
// first); `row` is the selected row.
class StringGrid : public Control {
 public:
  StringGrid(Control* parent, std::string name, int colCount = 5, int rowCount = 5);
  const char* kindName() const override { return "StringGrid"; }
  bool captionNames() const override { return false; }
  bool tabStop() const override { return true; }

  int colCount() const { return colCount_; }
  int rowCount() const { return rowCount_; }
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
  Text cell(int col, int row) const;
  void setCell(int col, int row, const Text& text);
  void clearCells();

  // Cells that live elsewhere: every row from `firstRow` on is read from
  // `source` (column, row), so a program shows its own list without a second
  // copy of the texts; the grid's own cells serve the rows above (the
  // header). The program says when what the source gives has changed.
  using CellSource = std::function<Text(int col, int row)>;
  void setCellSource(int firstRow, CellSource source);
  void cellsChanged(int firstRow, int lastRow);
  // The rows whose texts changed since the backend last took them: what it
  // has to draw again. Empty when nothing changed.
  struct RowRange {
    int first = -1, last = -1;
    bool empty() const { return first < 0; }
  };
  RowRange takeChangedRows();
  // Expires when the grid is destroyed: a view that outlives its grid (a
  // window closed after the form's controls are gone) reads nothing more.
  std::weak_ptr<const void> lifetime() const { return lifetime_; }

  int row() const { return row_; }
  void setRow(int r);

  std::function<void()> onDblClick;
  std::function<void(char& key)> onKeyPress;

  // The user clicks (or double-clicks) a row: it becomes the selected row
  // and the click handlers run. The header row cannot be selected.
  bool userSelect(int row, bool doubleClick, std::string& why);
  // The second press of a double click on the row the first one selected.
  bool userDoubleClick(std::string& why);
  // Enter and the space bar act as a double click on the selected row.
  bool userKey(char& key) override;
  // Up, Down, a page, the first or the last row: selected as a click
  // selects, never a header row.
  bool userMove(MoveKey key) override;
  // The rows a page key moves by: those the grid shows, less one.
  int pageRows() const;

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
  int sourceRow_ = -1;                    // first row read from source_, -1 for none
  CellSource source_;
  RowRange changedRows_;
  std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

}  // namespace ui
