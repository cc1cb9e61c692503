// A program's main on the Qt backend, and the free fonts that stand in for
// the Windows ones.
#include <QApplication>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <clocale>
#include <memory>
#include <string>

#include "support.h"
#include "ui/qt/convert.h"
#include "ui/qt/run.h"
#include "ui/qt/style.h"

namespace velmaro::testing {
namespace {

class RunningPrograms : public QtTest {};

// A program whose main form closes itself on its third tick.
struct ClosingProgram : ui::Program {
  static inline int ticks = 0;
  static inline bool sawQtBackend = false;
  ui::Form main{"TForm1"};
  ui::Timer timer{&main, "Timer1", 10};
  void connect() override {
    timer.onTimer = [this] {
      if (++ticks == 3) main.close();
    };
  }
  void start() override {
    sawQtBackend = dynamic_cast<ui::qt::QtBackend*>(&ui::Application::instance().backend()) != nullptr;
  }
};

TEST_F(RunningPrograms, ProgramRunsUntilItsMainFormCloses) {
  static char name[] = "trainer";
  char* argv[] = {name, nullptr};
  const int rc = ui::qt::runProgram(1, argv, &ui::makeProgram<ClosingProgram>);
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(ClosingProgram::sawQtBackend);
  EXPECT_EQ(ClosingProgram::ticks, 3);
  // The program and its backend are gone again.
  EXPECT_FALSE(ui::Application::instance().hasBackend());
  EXPECT_TRUE(ui::Application::instance().forms().empty());
}

// Whatever the desktop's language, a program's numbers written through the
// C library (the spreadsheet writer's) keep their decimal point.
TEST_F(RunningPrograms, ProgramRunsWithTheCLibrarysOwnNumbers) {
  // A locale other than "C" to start from; Qt's start would set the
  // desktop's here.
  if (!std::setlocale(LC_NUMERIC, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
  static std::string seen;
  static char name[] = "gradebook";
  char* argv[] = {name, nullptr};
  ui::qt::runProgram(1, argv, [] {
    seen = std::setlocale(LC_NUMERIC, nullptr);
    return std::unique_ptr<ui::Program>();
  });
  EXPECT_EQ(seen, "C");
  EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), "C");
}

// The window icon is drawn when a size of it is asked for: the program's
// colour inside, the corners left clear, each size as asked.
TEST_F(RunningPrograms, ProgramIconDrawsEachSizeAskedFor) {
  const ui::Color green = ui::Color::rgb(20, 160, 60);
  const QIcon icon = ui::qt::programIcon({"velmaro-test", "V", green});
  ASSERT_FALSE(icon.isNull());
  for (int side : {16, 48, 128}) {
    const QImage im = icon.pixmap(side, side).toImage();
    ASSERT_EQ(im.width(), side) << side;
    EXPECT_EQ(im.pixelColor(0, 0).alpha(), 0) << side;
    // Inside the square, left of the letter.
    EXPECT_EQ(im.pixelColor(side / 5, side / 2).rgb(), ui::qt::qColor(green).rgb()) << side;
  }
}

// A program's window gets the program's icon, given to the application
// once the window has been drawn (none is there while the program starts).
struct IconProgram : ui::Program {
  static inline bool iconAtStart = true;
  static inline QColor seen;
  ui::Form main{"TForm1"};
  ui::Timer timer{&main, "Timer1", 10};
  int ticks = 0;
  void start() override { iconAtStart = !QApplication::windowIcon().isNull(); }
  void connect() override {
    timer.onTimer = [this] {
      if (++ticks < 3) return;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) seen = w->windowIcon().pixmap(32, 32).toImage().pixelColor(6, 16);
      main.close();
    };
  }
};

TEST_F(RunningPrograms, WindowGetsTheProgramIconAfterItsFirstDrawing) {
  const ui::Color green = ui::Color::rgb(20, 160, 60);
  static char name[] = "trainer";
  char* argv[] = {name, nullptr};
  const int rc = ui::qt::runProgram(1, argv, &ui::makeProgram<IconProgram>, {"velmaro-test", "V", green});
  EXPECT_EQ(rc, 0);
  EXPECT_FALSE(IconProgram::iconAtStart);
  EXPECT_EQ(IconProgram::seen.rgb(), ui::qt::qColor(green).rgb());
}

// A program's message boxes are titled with its own name, not the binary's.
struct MessageProgram : ui::Program {
  static inline QString title;
  ui::Form main{"TForm1"};
  ui::Timer timer{&main, "Timer1", 10};
  int ticks = 0;
  void start() override {}
  void connect() override {
    timer.onTimer = [this] {
      ++ticks;
      if (ticks == 1) ui::showMessage("x");
      if (ticks == 2) {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->objectName() == QStringLiteral("message") && w->isVisible()) {
            title = w->windowTitle();
            w->close();
          }
      }
      if (ticks >= 3) main.close();
    };
  }
};

TEST_F(RunningPrograms, MessageBoxesCarryTheProgramsName) {
  static char name[] = "gradebook";
  char* argv[] = {name, nullptr};
  const int rc = ui::qt::runProgram(1, argv, &ui::makeProgram<MessageProgram>,
                                    {"velmaro-test", "V", ui::Color::rgb(20, 160, 60), "Журнал оценок"});
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(MessageProgram::title, QString::fromUtf8("Журнал оценок"));
}

// The suite's look is Fusion's; the icons it fetches only when they are
// drawn (a menu bar's overflow arrows) come out as Fusion draws them.
TEST_F(RunningPrograms, LookDrawsFusionsIcons) {
  std::unique_ptr<QStyle> look(ui::qt::createLook());
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  ASSERT_TRUE(look && fusion);
  EXPECT_EQ(look->pixelMetric(QStyle::PM_ToolBarExtensionExtent),
            fusion->pixelMetric(QStyle::PM_ToolBarExtensionExtent));
  for (auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
                     QStyle::SP_MessageBoxWarning}) {
    const QIcon mine = look->standardIcon(which), theirs = fusion->standardIcon(which);
    ASSERT_FALSE(mine.isNull()) << which;
    for (int side : {16, 32}) {
      const QImage a = mine.pixmap(side, side).toImage(), b = theirs.pixmap(side, side).toImage();
      ASSERT_FALSE(b.isNull()) << which;
      EXPECT_EQ(a.convertToFormat(QImage::Format_ARGB32), b.convertToFormat(QImage::Format_ARGB32))
          << which << " at " << side;
    }
  }
}

TEST_F(RunningPrograms, WindowsFontsMapToFreeFonts) {
  struct Case {
    ui::Font font;
    const char* family;
    int pixels;
  };
  const Case cases[] = {
      {{"MS Sans Serif", -11}, "Liberation Sans", 11}, {{"PROMT Helv Cyr", -13}, "Liberation Sans", 13},
      {{"Arial", -16}, "Liberation Sans", 16},         {{"Times New Roman", -19}, "Liberation Serif", 19},
      {{"MS Serif", -19}, "Liberation Serif", 19},     {{"Courier New", -12}, "Liberation Mono", 12},
      {{"MS Sans Serif", 20}, "Liberation Sans", 16},  // a cell height
  };
  for (const Case& c : cases) {
    const QFont f = ui::qt::qFont(c.font);
    EXPECT_EQ(f.family(), c.family) << c.font.name;
    EXPECT_EQ(f.pixelSize(), c.pixels) << c.font.name << " " << c.font.height;
    // The font is really there (fonts-liberation), not a fallback.
    EXPECT_EQ(QFontInfo(f).family(), c.family) << c.font.name;
  }
}

}  // namespace
}  // namespace velmaro::testing
