#pragma once
// The icons of the suite, one per desktop entry: a letter on a rounded
// square of the program's colour. The windows draw them (ui::qt's program
// icon), and the same drawing is kept as PNG files in the freedesktop icon
// theme "hicolor" (assets/icons) for the menus, docks and launchers, which
// name an icon by `name`. A program's windows name their desktop entry by
// the same word.
#include <cstdint>

namespace velmaro {

struct ProgramIcon {
  const char* name;    // the icon's and the desktop entry's name
  const char* letter;  // UTF-8
  std::uint8_t r, g, b;
  const char* title = nullptr;  // UTF-8: the program's Russian name, the title of its message boxes
};

inline constexpr ProgramIcon kTrainerIcon{"velmaro-trainer", "V", 99, 138, 165, "Тест тренажер"};
inline constexpr ProgramIcon kRosterIcon{"velmaro-roster", "У", 150, 95, 45, "Учетные записи учеников"};
inline constexpr ProgramIcon kGradebookIcon{"velmaro-gradebook", "Ж", 60, 120, 70, "Журнал оценок"};
inline constexpr ProgramIcon kManualIcon{"velmaro-manual", "?", 70, 90, 160};
inline constexpr ProgramIcon kSetupIcon{"velmaro-setup", "+", 120, 80, 140};

inline constexpr ProgramIcon kProgramIcons[] = {kTrainerIcon, kRosterIcon, kGradebookIcon, kManualIcon,
                                                kSetupIcon};

// The sizes kept in the theme, in pixels (square).
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

}  // namespace velmaro
