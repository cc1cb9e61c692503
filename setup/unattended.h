#pragma once
// The installation without windows, for a school administrator who sets up
// many accounts from a script:
//   Velmarosetup3 --target DIR (--password-file FILE | --password-stdin)
//                 [--report-folder DIR] [--test FILE] [--no-launchers]
// The administrator password is read from the first line of a file or of
// standard input, never from the command line, where every user of the
// computer can see it. What was installed goes to standard output; a
// refusal or failure goes to standard error in the words the windows use,
// and the status is 1 (2 for a wrong call). Without these options the
// installer opens its windows as always.
#include <cstdio>
#include <istream>
#include <string>
#include <vector>

#include "common/commandline.h"
#include "setup/install.h"

namespace setup {

// The options above, for the installer's usage.
std::vector<velmaro::Option> unattendedOptions();

// True when the command line asks for an installation without windows.
bool wantsUnattended(const velmaro::CommandLine& line);

// Installs as `line` says from the distribution `sourceFolder` (Windows-1251)
// with the carried `payload`; `in` is standard input. Returns the exit
// status. Paths on the command line are UTF-8; relative ones are the
// current folder's.
int runUnattended(const velmaro::CommandLine& line, const std::string& sourceFolder, const Payload& payload,
                  std::istream& in, std::FILE* out, std::FILE* err);

}  // namespace setup
