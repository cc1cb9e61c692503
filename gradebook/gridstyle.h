#pragma once
#include <initializer_list>

#include "ui/stringgrid.h"

namespace gradebook {

// The look both grids of the journal share: the suite's list grid (see
// look/gridstyle.h) on white, with the given column widths.
void styleGrid(ui::StringGrid& grid, std::initializer_list<int> widths);

}  // namespace gradebook
