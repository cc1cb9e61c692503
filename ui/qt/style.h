#pragma once
// The suite's look: Qt's Fusion style on every desktop and in renderings.
class QStyle;

namespace ui::qt {

// A new style object of the suite's look, for QApplication::setStyle.
QStyle* createLook();

}  // namespace ui::qt
