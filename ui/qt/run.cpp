#include "ui/qt/run.h"

#include <QApplication>
#include <QPixmap>
#include <QStyleFactory>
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
}

}  // namespace

int runProgram(int argc, char** argv, ProgramFactory create) {
  // A Qt application made by the caller (a test, a tool) is used as it is.
  std::unique_ptr<QApplication> own;
  if (!QApplication::instance()) {
    own = std::make_unique<QApplication>(argc, argv);
    setLook();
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
