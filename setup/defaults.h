#pragma once
// What a new installation starts from on this system: the folder offered
// (the Linux form of "C:\Velm3") and the report folder config.cfg names (the
// Linux form of "c:\Otchet"). The administrator password is the one the
// user types: no installation carries a password of the build.
#include <string>

#include "setup/install.h"

namespace setup {

// "Velm3" in the home folder, absolute, Windows-1251.
std::string defaultTargetFolder();
// "Otchet" in the home folder, absolute, Windows-1251.
std::string defaultReportFolder();
// The installer's distribution, which every installation of a run copies
// from: the folder the installer was started in, or, when that holds no
// "Readme.doc", the folder of the installer's own program file (started by
// its path from elsewhere). Windows-1251.
std::string distributionFolder();

// The settings of an installation from `source` into `target` with the
// administrator password `password` (Windows-1251, as typed).
InstallSettings installSettings(const std::string& source, const std::string& target,
                                const std::string& password);

}  // namespace setup
