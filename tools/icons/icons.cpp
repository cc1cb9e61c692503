// velmaro-icons write|check FOLDER
// The suite's icons as the windows draw them, in the freedesktop icon theme
// layout: FOLDER/hicolor/SIZExSIZE/apps/NAME.png for every icon of
// common/programicons.h at every size.
//   write  draws them all into FOLDER (the committed ones are assets/icons)
//   check  draws them again and compares each with the file in FOLDER,
//          pixel by pixel; names every file that is missing or differs
// Exit status 0 when all is done or all agree, 1 otherwise.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <string>

#include "common/programicons.h"
#include "ui/qt/programicon.h"
#include "ui/qt/run.h"

namespace {

QString iconFile(const QString& folder, const velmaro::ProgramIcon& icon, int size) {
  return QStringLiteral("%1/hicolor/%2x%2/apps/%3.png").arg(folder).arg(size).arg(QLatin1String(icon.name));
}

QImage drawn(const velmaro::ProgramIcon& icon, int size) {
  return ui::qt::programIcon(ui::qt::desktopIdentity(icon))
      .pixmap(QSize(size, size))
      .toImage()
      .convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "write" && mode != "check") {
    std::fputs("usage: velmaro-icons write|check FOLDER\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[2]);
  int problems = 0;
  for (const velmaro::ProgramIcon& icon : velmaro::kProgramIcons) {
    for (int size : velmaro::kIconSizes) {
      const QString file = iconFile(folder, icon, size);
      const QImage image = drawn(icon, size);
      if (image.width() != size || image.height() != size) {
        std::fprintf(stderr, "%s: drawn at %dx%d\n", qPrintable(file), image.width(), image.height());
        ++problems;
        continue;
      }
      if (mode == "write") {
        QDir().mkpath(QFileInfo(file).path());
        if (!image.save(file, "PNG", 9)) {
          std::fprintf(stderr, "%s: cannot be written\n", qPrintable(file));
          ++problems;
        }
        continue;
      }
      QImage kept;
      if (!kept.load(file, "PNG")) {
        std::fprintf(stderr, "%s: missing or not a PNG\n", qPrintable(file));
        ++problems;
      } else if (kept.convertToFormat(QImage::Format_ARGB32) != image) {
        std::fprintf(stderr, "%s: differs from the window's icon\n", qPrintable(file));
        ++problems;
      }
    }
  }
  if (problems == 0 && mode == "check") std::puts("every icon is the window's icon");
  return problems == 0 ? 0 : 1;
}
