/*
 * Passes the grid and its column widths on to velmaro::styleGrid.
 */
#include "gradebook/gridstyle.h"

#include "look/gridstyle.h"

namespace gradebook {

void styleGrid(ui::StringGrid& grid, std::initializer_list<int> widths) { velmaro::styleGrid(grid, widths); }

}  // namespace gradebook
