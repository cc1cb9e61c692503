#pragma once
// Where the suite keeps things on this system.
#include <filesystem>

namespace platform {

// The data folder: local copies of result reports and documents written out
// by the trainer. $HOME/velmaro (the Windows version used c:\velmaro).
std::filesystem::path dataFolder();

// The freedesktop folders of the current user, found the XDG way.
std::filesystem::path desktopFolder();
std::filesystem::path applicationsFolder();
// $XDG_DATA_HOME, or ~/.local/share.
std::filesystem::path dataHomeFolder();

}  // namespace platform
