/*
 * Applies one fixed set of colours, font and row settings to a grid.
 */
#include "look/gridstyle.h"

namespace velmaro {

void styleGrid(ui::StringGrid& grid, std::initializer_list<int> widths, ui::Color cells) {
  grid.setFixedCols(0);
  grid.setFixedRows(1);
  grid.setFixedColor(ui::Color::rgb(0xFF, 0xFF, 0x9D));
  grid.setRowSelect(true);
  grid.setDefaultRowHeight(15);
  grid.setFont(ui::Font{"MS Sans Serif", -11, ui::colors::black, true});
  grid.setColor(cells);
  int col = 0;
  // Widths {40, 120} set columns 0 and 1; later columns keep theirs.
  for (int w : widths) grid.setColWidth(col++, w);
}

}  // namespace velmaro
