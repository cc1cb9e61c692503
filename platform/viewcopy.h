#pragma once
// Text handed to the desktop's viewer. The suite's files are Windows-1251,
// which the text programs of a Linux desktop show garbled; the viewer gets a
// UTF-8 copy in the user's cache folder instead, made fresh at each
// opening. The file itself is never touched.
#include <filesystem>
#include <string>
#include <string_view>

#include "common/status.h"

namespace platform {

// Writes `cp1251` as UTF-8 (line ends as they are) into the cache folder
// under the file name `name` (its folder part, if any, is dropped) and
// gives the copy's path. The cache folder is made for the user alone when
// it is missing; a copy of that name is replaced whole.
velmaro::Result<std::filesystem::path> writeViewingCopy(std::string_view cp1251,
                                                        const std::filesystem::path& name);

}  // namespace platform
