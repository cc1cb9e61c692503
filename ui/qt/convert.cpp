/*
 * Stateless conversions that the adapters, the form mirror and the dialogs share. Texts cross
 * between Windows-1251 bytes and QString by way of UTF-8, and captions and typed characters build
 * on those two functions. Fonts are put together from a replaced family name and a height turned
 * into pixels.
 */
#include "ui/qt/convert.h"

#include <QKeyEvent>
#include <cmath>

#include "common/cp1251.h"

namespace ui::qt {

QString qText(const Text& cp1251) { return QString::fromStdString(velmaro::toUtf8(cp1251)); }

Text toText(const QString& s) { return velmaro::toCp1251(s.toStdString()); }

QColor qColor(Color c) { return QColor(c.r, c.g, c.b); }

QString fontFamily(const std::string& name) {
  QString n = QString::fromStdString(name).trimmed();
  // Only the lower-cased copy is compared, so "ARIAL" matches too, while an unknown name is
  // returned trimmed in its own case.
  const QString key = n.toLower();
  if (key == "ms sans serif" || key == "promt helv cyr" || key == "arial" || key == "tahoma" ||
      key == "microsoft sans serif")
    return QStringLiteral("Liberation Sans");
  if (key == "times new roman" || key == "ms serif") return QStringLiteral("Liberation Serif");
  if (key == "courier new" || key == "courier") return QStringLiteral("Liberation Mono");
  return n.isEmpty() ? QStringLiteral("Liberation Sans") : n;
}

// For example, -13 gives 13, 0 gives the default 11, and 16 gives 12.8, rounded to 13.
int fontPixelSize(int height) {
  if (height < 0) return -height;
  if (height == 0) return 11;
  return std::max(1, static_cast<int>(std::lround(height * 0.8)));
}

QFont qFont(const Font& f) {
  QFont q(fontFamily(f.name));
  q.setPixelSize(fontPixelSize(f.height));
  q.setBold(f.bold);
  q.setItalic(f.italic);
  return q;
}

std::optional<char> keyChar(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return '\r';
    case Qt::Key_Backspace:
      return '\b';
    case Qt::Key_Escape:
      return '\x1b';
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return std::nullopt;
    default:
      break;
  }
  const QString t = e.text();
  // A character outside the basic plane arrives as two QChars, a surrogate pair; other longer
  // texts are no single character.
  if (t.size() != 1 && !(t.size() == 2 && t[0].isHighSurrogate())) return std::nullopt;
  if (t[0].unicode() == 0x7f) return std::nullopt;  // Delete edits, it types nothing
  const Text b = toText(t);
  // The caller gets exactly one byte or nothing.
  if (b.size() != 1) return std::nullopt;
  return b[0];
}

QCursor qCursor(Cursor c) {
  switch (c) {
    case Cursor::Hand:
      return Qt::PointingHandCursor;
    case Cursor::Wait:
      return Qt::WaitCursor;
    case Cursor::Default:
      break;
  }
  return Qt::ArrowCursor;
}

QString qCaption(const Text& t) {
  QString s = qText(t);
  // Pairs go first; otherwise the next replacement would turn each "\r\n" into two line feeds.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}

}  // namespace ui::qt
