#pragma once
// Where the suite keeps things on this system.
#include <filesystem>

namespace platform {

// The user's home folder ($HOME; /tmp when it is not set).
std::filesystem::path homeFolder();

// The data folder: local copies of result reports and documents written out
// by the trainer. $HOME/velmaro (the Windows version used c:\velmaro).
std::filesystem::path dataFolder();

// The freedesktop folders of the current user, found the XDG way.
std::filesystem::path desktopFolder();
std::filesystem::path applicationsFolder();
// $XDG_DATA_HOME, or ~/.local/share.
std::filesystem::path dataHomeFolder();
// $XDG_CONFIG_HOME, or ~/.config.
std::filesystem::path configHomeFolder();
// The suite's cache: $XDG_CACHE_HOME/velmaro, or ~/.cache/velmaro.
std::filesystem::path cacheFolder();

}  // namespace platform
