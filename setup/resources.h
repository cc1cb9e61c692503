#pragma once
// Data carried inside the installer, by number: 1 the licence agreement
// (RTF), 2 the trainer, 3 the roster manager, 4 the grade journal, each
// byte for byte the program the same build made. A build without the
// programs (the headless one) carries small stand-ins in their place.
#include <string_view>

namespace setup {

std::string_view resource(int number);

}  // namespace setup
