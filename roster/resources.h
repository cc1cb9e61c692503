#pragma once
// Data carried inside the roster manager, by number. 3: the 150 x 150 tile
// of the main window's background.
#include <string_view>

namespace roster {

std::string_view resource(int number);

}  // namespace roster
