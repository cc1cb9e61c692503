#pragma once
// The look the suite's list grids share.
#include <initializer_list>

#include "ui/stringgrid.h"

namespace velmaro {

// No fixed column, one light yellow header row, whole-row selection, rows
// 15 pixels high, bold black 8-point "MS Sans Serif" on the given cell
// colour, and the given column widths from the first column on.
void styleGrid(ui::StringGrid& grid, std::initializer_list<int> widths, ui::Color cells = ui::colors::white);

}  // namespace velmaro
