#pragma once
// Hands a written workbook to the user's spreadsheet program.
#include <filesystem>

namespace platform {

// Opens the workbook with its associated program; when nothing can open it,
// shows the error box "Не могу загрузить Microsoft Excel." and returns false.
bool openWorkbook(const std::filesystem::path& workbook);

}  // namespace platform
