#include "ui/qt/run.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QTranslator>
#include <exception>

#include "common/cp1251.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/qt/convert.h"
#include "ui/qt/form_mirror.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/widgets.h"

namespace ui::qt {

namespace {

// The same look on every desktop and in renderings.
void setLook() {
  if (QStyle* s = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(s);
  QApplication::setFont(qFont(Font{}));
}

void ensureApplication() {
  if (QApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Made once and kept for the rest of the process: Qt allows one.
  static int argc = 1;
  static char name[] = "velmaro";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  setLook();
  installQtTranslation();
}

int run(int argc, char** argv, ProgramFactory create, const DesktopIdentity* identity);

}  // namespace

bool installQtTranslation() {
  static QTranslator* installed = nullptr;
  if (installed) return true;
  auto* t = new QTranslator(qApp);
  if (!t->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  QApplication::installTranslator(t);
  installed = t;
  return true;
}

QIcon programIcon(const DesktopIdentity& identity) {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor back = qColor(identity.iconColor);
    p.setPen(QPen(back.darker(150), std::max(1.0, size / 24.0)));
    p.setBrush(back);
    const double m = size / 16.0;
    p.drawRoundedRect(QRectF(m, m, size - 2 * m, size - 2 * m), size / 6.0, size / 6.0);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(size * 5 / 8);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, qText(identity.iconLetter));
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

int runProgram(int argc, char** argv, ProgramFactory create, const DesktopIdentity& identity) {
  return run(argc, argv, create, &identity);
}

int runProgram(int argc, char** argv, ProgramFactory create) { return run(argc, argv, create, nullptr); }

namespace {

int run(int argc, char** argv, ProgramFactory create, const DesktopIdentity* identity) {
  // A Qt application made by the caller (a test, a tool) is used as it is.
  std::unique_ptr<QApplication> own;
  if (!QApplication::instance()) {
    own = std::make_unique<QApplication>(argc, argv);
    setLook();
  }
  installQtTranslation();
  if (identity) {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(identity->desktopName));
    QApplication::setWindowIcon(programIcon(*identity));
  }
  QtBackend backend;
  auto& app = Application::instance();
  app.setBackend(&backend);
  int rc = 0;
  {
    std::unique_ptr<Program> program;
    try {
      program = create();
    } catch (const std::exception& e) {
      backend.message(velmaro::toCp1251(e.what()));
      rc = 1;
    }
    if (program) app.run();
  }
  app.reset();
  return rc;
}

}  // namespace

bool renderForm(Form& form, const std::filesystem::path& png, std::string& error) {
  ensureApplication();
  QPixmap picture;
  {
    FormMirror mirror(form, false);
    QWidget* w = mirror.window();
    w->setAttribute(Qt::WA_DontShowOnScreen, true);
    w->show();
    QApplication::processEvents();
    picture = w->grab();
  }
  const QString path = QString::fromStdString(png.string());
  if (picture.isNull()) {
    error = "the form " + form.name() + " has nothing to draw";
    return false;
  }
  if (!picture.save(path, "PNG")) {
    error = "cannot write " + png.string();
    return false;
  }
  return true;
}

}  // namespace ui::qt
