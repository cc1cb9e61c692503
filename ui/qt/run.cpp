#include "ui/qt/run.h"

#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <clocale>
#include <exception>
#include <utility>

#include "common/cp1251.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/qt/convert.h"
#include "ui/qt/dialogs.h"
#include "ui/qt/font_warmup.h"
#include "ui/qt/form_mirror.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/style.h"
#include "ui/qt/widgets.h"

namespace ui::qt {

namespace {

// The same look on every desktop and in renderings.
void setLook() {
  if (QStyle* s = createLook()) QApplication::setStyle(s);
  QApplication::setFont(qFont(Font{}));
}

// Qt takes the C library's locale from the desktop's language; under a
// Russian one the C library writes numbers with a comma, and the
// spreadsheet writer, which formats through it, would put "9,140625" into
// an .xlsx where a number must stand. Our own texts never go through it.
void keepCNumbers() { std::setlocale(LC_NUMERIC, "C"); }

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
  keepCNumbers();
  setLook();
  installQtTranslation();
}

int run(int argc, char** argv, ProgramFactory create, const DesktopIdentity* identity);

}  // namespace

bool installQtTranslation() {
  // Qt's own formats and names (the file dialog's kinds of files) follow
  // the programs' language, not the locale they were started under.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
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

namespace {

// The programs' icon: a rounded square in the program's colour with its
// letter. Drawn only when a size of it is asked for (the window system may
// never ask, and an icon drawn at start would delay the first window), and
// each size once.
class LetterIconEngine final : public QIconEngine {
 public:
  LetterIconEngine(QColor back, QString letter) : back_(back), letter_(std::move(letter)) {}

  void paint(QPainter* p, const QRect& rect, QIcon::Mode, QIcon::State) override {
    const int size = std::min(rect.width(), rect.height());
    if (size <= 0) return;
    p->save();
    p->translate(rect.topLeft());
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(back_.darker(150), std::max(1.0, size / 24.0)));
    p->setBrush(back_);
    const double m = size / 16.0;
    p->drawRoundedRect(QRectF(m, m, size - 2 * m, size - 2 * m), size / 6.0, size / 6.0);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(std::max(1, size * 5 / 8));
    p->setFont(f);
    p->setPen(Qt::white);
    p->drawText(QRectF(0, 0, size, size), Qt::AlignCenter, letter_);
    p->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const int side = std::min(size.width(), size.height());
    if (side <= 0) return {};
    for (const QPixmap& pm : drawn_)
      if (pm.width() == side) return pm;
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(&p, QRect(0, 0, side, side), mode, state);
    p.end();
    drawn_.push_back(pm);
    return pm;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return {side, side};
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int side : {16, 24, 32, 48, 64, 128}) sizes.push_back(QSize(side, side));
    return sizes;
  }

  QIconEngine* clone() const override { return new LetterIconEngine(*this); }
  QString key() const override { return QStringLiteral("velmaro-letter"); }

 private:
  QColor back_;
  QString letter_;
  QList<QPixmap> drawn_;
};

// Gives the application its window icon once a window has been drawn. The
// X window system takes an icon in every size it offers as soon as a window
// is made, each size drawn with a font of its own size; that waits until the
// window shows what it holds.
class IconAfterFirstDrawing final : public QObject {
 public:
  explicit IconAfterFirstDrawing(QIcon icon) : QObject(qApp), icon_(std::move(icon)) {
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint && watched->isWidgetType() && !queued_) {
      queued_ = true;
      qApp->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        QApplication::setWindowIcon(icon_);
        deleteLater();
      });
    }
    return false;
  }

 private:
  QIcon icon_;
  bool queued_ = false;
};

}  // namespace

QIcon programIcon(const DesktopIdentity& identity) {
  return QIcon(new LetterIconEngine(qColor(identity.iconColor), qText(identity.iconLetter)));
}

int runProgram(int argc, char** argv, ProgramFactory create, const DesktopIdentity& identity) {
  return run(argc, argv, create, &identity);
}

int runProgram(int argc, char** argv, ProgramFactory create) { return run(argc, argv, create, nullptr); }

namespace {

int run(int argc, char** argv, ProgramFactory create, const DesktopIdentity* identity) {
  // Fonts get ready beside the program's start-up, which makes the Qt
  // application, reads files and builds its forms without drawing.
  FontWarmUp fonts;
  // A Qt application made by the caller (a test, a tool) is used as it is.
  std::unique_ptr<QApplication> own;
  if (!QApplication::instance()) {
    own = std::make_unique<QApplication>(argc, argv);
    setLook();
  }
  keepCNumbers();
  fonts.applicationMade();
  installQtTranslation();
  QPointer<IconAfterFirstDrawing> icon;
  if (identity) {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(identity->desktopName));
    if (identity->title) setMessageTitle(QString::fromUtf8(identity->title));
    icon = new IconAfterFirstDrawing(programIcon(*identity));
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
    fonts.waitForFontconfig();
    if (program) app.run();
    fonts.wait();
  }
  app.reset();
  // A program that drew no window leaves no icon waiting behind it.
  delete icon.data();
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
