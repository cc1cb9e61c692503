#pragma once
// A program's desktop identity from the suite's table of icons: its
// windows name the desktop entry and wear the icon the menus show.
#include "common/cp1251.h"
#include "common/programicons.h"
#include "ui/qt/run.h"

namespace ui::qt {

inline DesktopIdentity desktopIdentity(const velmaro::ProgramIcon& icon) {
  return {icon.name, velmaro::toCp1251(icon.letter), Color::rgb(icon.r, icon.g, icon.b), icon.title};
}

}  // namespace ui::qt
