/*
 * Keeps a grid's texts in two places: a table of its own that grows as cells are set, and an
 * optional callback that supplies the rows from a given one down. Changes to texts gather in one
 * row range, which the backend takes to learn what to draw again. Clicks and movement keys share
 * one selection path, so both fire the click handler. The property dump and the lookup of a cell
 * by name read from both places.
 */
#include "ui/stringgrid.h"

#include <algorithm>
#include <cstdio>

#include "ui/application.h"

namespace ui {

namespace {
std::string cellName(std::size_t col, std::size_t row) {
  std::string name = "Cells[";
  name += std::to_string(col);
  name += ',';
  name += std::to_string(row);
  name += ']';
  return name;
}
}  // namespace

StringGrid::StringGrid(Control* parent, std::string name, int colCount, int rowCount)
    : Control(parent, std::move(name)), colCount_(colCount), rowCount_(rowCount), colWidths_(colCount, 64) {
  setBounds(0, 0, 320, 120);
  setColor(colors::window);
}

// Pending changed rows are not cut here; takeChangedRows fits them to the new count. A count of 0
// leaves the selected row at -1.
void StringGrid::setRowCount(int n) {
  rowCount_ = n;
  if (cells_.size() > static_cast<std::size_t>(n)) cells_.resize(n);
  if (row_ >= n) row_ = n - 1;
  changed(Prop::Layout);
}

int StringGrid::colWidth(int col) const { return col >= 0 && col < colCount_ ? colWidths_[col] : 0; }

void StringGrid::setColWidth(int col, int width) {
  if (col < 0 || col >= colCount_) return;
  colWidths_[col] = width;
  changed(Prop::Layout);
}

Text StringGrid::cell(int col, int row) const {
  if (row < 0 || col < 0) return {};
  // The source is asked only for cells inside the grid, so it never gets an index out of range.
  if (source_ && row >= sourceRow_) return row < rowCount_ && col < colCount_ ? source_(col, row) : Text{};
  if (static_cast<std::size_t>(row) >= cells_.size()) return {};
  const auto& r = cells_[row];
  return static_cast<std::size_t>(col) < r.size() ? r[col] : Text{};
}

void StringGrid::setCellSource(int firstRow, CellSource source) {
  source_ = std::move(source);
  sourceRow_ = source_ ? std::max(0, firstRow) : -1;
  // The source's rows show nothing of the grid's own cells.
  if (source_ && cells_.size() > static_cast<std::size_t>(sourceRow_)) cells_.resize(sourceRow_);
  // Removing a source marks the whole grid, as its old first row is already overwritten. Own cells
  // dropped when it was set do not come back.
  cellsChanged(source_ ? sourceRow_ : 0, rowCount_ - 1);
}

void StringGrid::cellsChanged(int firstRow, int lastRow) {
  firstRow = std::max(0, firstRow);
  lastRow = std::min(lastRow, rowCount_ - 1);
  if (firstRow > lastRow) return;
  // One span covers all pending changes: row 2 and then row 7 give 2 to 7, so unchanged rows
  // between them are drawn again too.
  if (changedRows_.empty()) {
    changedRows_ = {firstRow, lastRow};
  } else {
    changedRows_.first = std::min(changedRows_.first, firstRow);
    changedRows_.last = std::max(changedRows_.last, lastRow);
  }
  changed(Prop::Cells);
}

StringGrid::RowRange StringGrid::takeChangedRows() {
  RowRange r = changedRows_;
  changedRows_ = {};
  // The grid may have shrunk since the rows were marked: 3 to 9 with 5 rows left becomes 3 to 4,
  // and with 2 rows left becomes empty.
  if (!r.empty()) r.last = std::min(r.last, rowCount_ - 1);
  return r.first > r.last ? RowRange{} : r;
}

void StringGrid::setCell(int col, int row, const Text& text) {
  if (row < 0 || col < 0) return;
  // The source owns those rows.
  if (source_ && row >= sourceRow_) return;
  if (static_cast<std::size_t>(row) >= cells_.size()) {
    // A cell not stored already reads as empty, so storing an empty text there need not grow the
    // table.
    if (text.empty()) return;
    cells_.resize(row + 1);
  }
  auto& r = cells_[row];
  if (static_cast<std::size_t>(col) >= r.size()) {
    if (text.empty()) return;
    r.resize(col + 1);
  }
  if (r[col] == text) return;
  r[col] = text;
  cellsChanged(row, row);
}

void StringGrid::clearCells() {
  cells_.clear();
  cellsChanged(0, rowCount_ - 1);
}

void StringGrid::setRow(int r) {
  if (r == row_) return;
  row_ = r;
  changed(Prop::Selection);
}

bool StringGrid::userSelect(int r, bool doubleClick, std::string& why) {
  if (!reachable(why)) return false;
  // A refused row leaves focus and selection untouched. Otherwise the row is set before the
  // handlers fire, so they read the new one from row().
  if (r < fixedRows_ || r >= rowCount_) {
    why = "row " + std::to_string(r) + " of " + name() + " cannot be selected";
    return false;
  }
  setFocus();
  setRow(r);
  fire(onClick);
  if (doubleClick) fire(onDblClick);
  return true;
}

bool StringGrid::userDoubleClick(std::string& why) {
  if (!reachable(why)) return false;
  fire(onDblClick);
  return true;
}

// Enter and the space bar on the selected row choose it as a double click
// does, unless the grid's handler swallowed the key; Escape goes on to the
// window.
bool StringGrid::userKey(char& key) {
  fire(onKeyPress, key);
  if ((key == '\r' || key == ' ') && row_ >= fixedRows_ && row_ < rowCount_) {
    std::string why;
    userDoubleClick(why);
  }
  return key != 27;
}

int StringGrid::pageRows() const {
  const int line = rowHeight_ + 1;
  // At height 120 with one fixed row of 24 pixels, a line takes 25: 95 / 25 gives 3, less one is
  // 2. The result is at least 1, so a page key still moves in a very low grid.
  return std::max(1, (height() - fixedRows_ * line) / std::max(1, line) - 1);
}

bool StringGrid::userMove(MoveKey key) {
  const int first = fixedRows_, last = rowCount_ - 1;
  // With no selectable row the clamp below would get its bounds reversed, which std::clamp does
  // not allow.
  if (first > last) return true;
  int r = row_;
  switch (key) {
    case MoveKey::Up:
      r -= 1;
      break;
    case MoveKey::Down:
      r += 1;
      break;
    case MoveKey::PageUp:
      r -= pageRows();
      break;
    case MoveKey::PageDown:
      r += pageRows();
      break;
    case MoveKey::Home:
      r = first;
      break;
    case MoveKey::End:
      r = last;
      break;
  }
  r = std::clamp(r, first, last);
  std::string why;
  // At either end the clamped row equals the current one, so the click handler does not fire
  // again.
  if (r != row_) userSelect(r, false, why);
  return true;
}

void StringGrid::describe(PropertyList& out) const {
  Control::describe(out);
  out.emplace_back("RowCount", std::to_string(rowCount_));
  out.emplace_back("ColCount", std::to_string(colCount_));
  out.emplace_back("Row", std::to_string(row_));
  std::string widths;
  for (int w : colWidths_) {
    if (!widths.empty()) widths += ',';
    widths += std::to_string(w);
  }
  out.emplace_back("ColWidths", widths);
  for (std::size_t r = 0; r < cells_.size(); ++r)
    for (std::size_t c = 0; c < cells_[r].size(); ++c)
      if (!cells_[r][c].empty()) out.emplace_back(cellName(c, r), describeText(cells_[r][c]));
  // No cell is listed twice: the grid's own table holds nothing from the source's first row on.
  if (source_)
    for (int r = sourceRow_; r < rowCount_; ++r)
      for (int c = 0; c < colCount_; ++c)
        if (Text t = source_(c, r); !t.empty()) out.emplace_back(cellName(c, r), describeText(t));
}

bool StringGrid::property(std::string_view name, std::string& value) const {
  int c = 0, r = 0;
  std::string n(name);
  if (std::sscanf(n.c_str(), "Cells[%d,%d]", &c, &r) == 2) {
    // A cell outside the grid is no property: a check of it is a mistake.
    if (c < 0 || r < 0 || c >= colCount_ || r >= rowCount_) return false;
    value = describeText(cell(c, r));
    return true;
  }
  return Control::property(name, value);
}

}  // namespace ui
