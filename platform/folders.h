#pragma once
// Where the suite keeps things on this system.
#include <filesystem>

#include "common/status.h"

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

// Whether the suite's files can hold `path`: config.cfg, the reports and the
// test lists are Windows-1251, so every character of the path needs a
// Windows-1251 form; one without would be written as "?", another path.
// Fails with the message for the user, which names the first such
// character by its code (a Windows-1251 text cannot show it) and the name
// in the path that holds it. Every dialog that chooses a folder or a file
// to be written into those files checks its choice with it.
velmaro::Status pathFor1251(const std::filesystem::path& path);

}  // namespace platform
