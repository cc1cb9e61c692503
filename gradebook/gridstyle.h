#pragma once
#include <initializer_list>

#include "ui/stringgrid.h"

namespace gradebook {

// The look both grids of the journal share: no fixed column, one light
// yellow header row, whole-row selection, rows 15 pixels high, bold black
// 8-point "MS Sans Serif" on white, and the given column widths.
void styleGrid(ui::StringGrid& grid, std::initializer_list<int> widths);

}  // namespace gradebook
