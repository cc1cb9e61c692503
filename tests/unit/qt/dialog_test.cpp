// Message boxes and file dialogs of the Qt backend, answered by a timer as
// a person would answer them (timers keep ticking while they are open).
#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support.h"

namespace velmaro::testing {
namespace {

namespace fs = std::filesystem;

template <class W>
W* openWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return found;
  return nullptr;
}

class DialogTest : public QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    ui::Application::instance().setBackend(&backend);
    main = std::make_unique<ui::Form>("TForm1");
    main->setCaption("Тест тренажер"_w);
    main->showForm();
    startedIn = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(startedIn);
    main.reset();
    QtTest::TearDown();
  }
  ui::qt::QtBackend backend;
  std::unique_ptr<ui::Form> main;
  fs::path startedIn;
};

TEST_F(DialogTest, MessageBoxWaitsWhileTimersTick) {
  ui::Timer timer(main.get(), "Timer1", 15);
  int ticksInside = 0;
  bool returned = false;
  QString shownText;
  timer.onTimer = [&] {
    if (!returned && ticksInside == 0 && !openWindow<QMessageBox>()) {
      ++ticksInside;
      ui::showMessage("Тест окончен"_w);
      returned = true;
      return;
    }
    auto* box = openWindow<QMessageBox>();
    if (!box) return;
    // The timer's own handler waits in the box, and it ticks again here.
    if (++ticksInside == 4) {
      shownText = box->text();
      box->button(QMessageBox::Ok)->click();
    }
  };
  EXPECT_TRUE(runFor(backend, [&] { return returned; }));
  EXPECT_EQ(ticksInside, 4);
  EXPECT_EQ(shownText, QString::fromUtf8("Тест окончен"));
}

struct Folder {
  Folder() {
    root = fs::temp_directory_path() / ("velmaro-qt-dialog-" + std::to_string(::getpid()));
    fs::create_directories(root / sub);
    for (const fs::path& f : {root / "a.dat", root / "b.doc", root / sub / "вопросы.txt"})
      std::ofstream(f) << "x";
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
  fs::path sub = fs::u8path("тесты");
};

// Types a name into the dialog's name box and presses Enter.
void enter(QFileDialog& d, const char* utf8) {
  d.findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromUtf8(utf8));
  static_cast<QDialog&>(d).accept();
}

// One step a tick on the open file dialog; a question box would be a fault
// and is answered No so the test ends.
struct Driver {
  std::vector<std::function<void(QFileDialog&)>> steps;
  std::size_t next = 0;
  bool questioned = false;
  void tick() {
    if (auto* box = openWindow<QMessageBox>()) {
      questioned = true;
      box->reject();
      return;
    }
    auto* d = openWindow<QFileDialog>();
    if (!d) return;
    if (next < steps.size()) steps[next++](*d);
    else d->reject();  // the steps did not end it
  }
};

TEST_F(DialogTest, OpenDialogReportsFoldersAndTheChosenFile) {
  Folder folder;
  ui::OpenDialog dialog(main.get(), "OpenDialog1");
  dialog.setFilter("txt , dat     (все файлы)|*.txt; *.dat|dat     (шифр)|*.dat|txt      (текст)|*.txt; "_w);
  dialog.setInitialDir(toCp1251((folder.root / folder.sub).string()));
  std::vector<fs::path> folders;
  dialog.onFolderChange = [&] { folders.push_back(fs::current_path()); };

  QStringList filters;
  Driver driver;
  driver.steps = {
      [&](QFileDialog& d) {
        filters = d.nameFilters();
        enter(d, "..");  // up one folder
      },
      [&](QFileDialog& d) { enter(d, "a.dat"); },
  };
  ui::Timer timer(main.get(), "Timer1", 30);
  timer.onTimer = [&] { driver.tick(); };

  EXPECT_TRUE(dialog.execute());
  EXPECT_EQ(dialog.fileName(), toCp1251((fs::canonical(folder.root) / "a.dat").string()));
  ASSERT_EQ(filters.size(), 3);
  // (Qt's dialog folds runs of blanks in the captions.)
  EXPECT_EQ(filters[0], QString::fromUtf8("txt , dat (все файлы) (*.txt *.dat)"));
  EXPECT_EQ(filters[2], QString::fromUtf8("txt (текст) (*.txt)"));
  // The start folder first, then each folder moved to; the last one stays
  // the current folder.
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0], fs::canonical(folder.root / folder.sub));
  EXPECT_EQ(folders[1], fs::canonical(folder.root));
  EXPECT_EQ(fs::current_path(), fs::canonical(folder.root));

  // A cancel keeps the path chosen before.
  driver.steps = {[](QFileDialog& d) { d.reject(); }};
  driver.next = 0;
  EXPECT_FALSE(dialog.execute());
  EXPECT_EQ(dialog.fileName(), toCp1251((fs::canonical(folder.root) / "a.dat").string()));
}

TEST_F(DialogTest, SaveDialogTakesAnExistingNameWithoutAsking) {
  Folder folder;
  ui::SaveDialog dialog(main.get(), "SaveDialog1");
  dialog.setFilter("jrn     (файлы)|*.jrn"_w);
  dialog.setInitialDir(toCp1251(folder.root.string()));
  Driver driver;
  driver.steps = {[](QFileDialog& d) { enter(d, "b.doc"); }};
  ui::Timer timer(main.get(), "Timer1", 30);
  timer.onTimer = [&] { driver.tick(); };
  EXPECT_TRUE(dialog.execute());
  EXPECT_FALSE(driver.questioned);
  EXPECT_EQ(dialog.fileName(), toCp1251((fs::canonical(folder.root) / "b.doc").string()));
}

}  // namespace
}  // namespace velmaro::testing
