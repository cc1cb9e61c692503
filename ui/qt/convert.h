#pragma once
// Conversions between the window layer's plain values and Qt's: texts
// (Windows-1251 bytes to and from QString), colours, fonts and key presses.
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QString>
#include <optional>

#include "ui/types.h"

class QKeyEvent;

namespace ui::qt {

QString qText(const Text& cp1251);
Text toText(const QString& s);
// A caption for a widget: Windows line ends become plain line feeds.
QString qCaption(const Text& cp1251);
QColor qColor(Color c);
// The free font that stands in for a Windows font name: Liberation Sans,
// Serif or Mono for the names the programs use; other names pass through.
QString fontFamily(const std::string& windowsName);
// Negative heights are character heights in pixels; positive heights are
// cell heights, of which the character takes about four fifths.
int fontPixelSize(int height);
QFont qFont(const Font& f);
QCursor qCursor(Cursor c);
// The character a key press types, as a Windows program sees it (Enter is
// '\r', Backspace '\b', Escape 27), or nothing for keys that type none
// (arrows, Tab, function keys, bare modifiers).
std::optional<char> keyChar(const QKeyEvent& e);

}  // namespace ui::qt
