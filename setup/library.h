#pragma once
// Copying the test library "тесты" from the installer's folder into the new
// installation: folders and files whole, symbolic links as links (never
// followed, so nothing outside the library is read through them), the
// files' modification times kept. Whatever cannot be copied is passed over:
// the installation goes on with what arrived.
#include <filesystem>

#include "setup/install.h"

namespace setup {

// Copies the folder `library` (a link to a folder counts as the folder the
// user meant) into `intoFolder`, under its own name. `progress` hears the
// bytes copied so far and in all, after every file and every megabyte.
void CopyTestLibrary(const std::filesystem::path& library, const std::filesystem::path& intoFolder,
                     const CopyProgress& progress = {});

}  // namespace setup
