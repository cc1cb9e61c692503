#pragma once
// What a new installation starts from on this system: the folder offered
// (the Linux form of "C:\Velm3"), the report folder config.cfg names (the
// Linux form of "c:\Otchet") and the administrator password, a build
// setting whose verifier goes into config.cfg.
#include <string>

#include "setup/install.h"

namespace setup {

// "Velm3" in the home folder, absolute, Windows-1251.
std::string defaultTargetFolder();
// "Otchet" in the home folder, absolute, Windows-1251.
std::string defaultReportFolder();
// The settings of an installation from `source` into `target`.
InstallSettings installSettings(const std::string& source, const std::string& target);

}  // namespace setup
