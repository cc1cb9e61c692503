// Message boxes and file dialogs of the Qt backend, answered by a timer as
// a person would answer them (timers keep ticking while they are open).
#include <QAbstractButton>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "support.h"
#include "ui/qt/filecolumns.h"
#include "ui/qt/run.h"

namespace velmaro::testing {
namespace {

namespace fs = std::filesystem;

template <class W>
W* openWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return found;
  return nullptr;
}

class DialogsOnScreen : public QtTest {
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

TEST_F(DialogsOnScreen, MessageBoxWaitsWhileTimersTick) {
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

TEST_F(DialogsOnScreen, OpenDialogReportsFoldersAndTheChosenFile) {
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

TEST_F(DialogsOnScreen, SaveDialogTakesAnExistingNameWithoutAsking) {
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

TEST(FileColumns, SizeIsInKilobytesBegun) {
  const struct {
    qint64 bytes;
    const char* shown;
  } cases[] = {
      {0, "0 КБ"},
      {1, "1 КБ"},
      {1024, "1 КБ"},
      {1025, "2 КБ"},
      {1500, "2 КБ"},
      {10240, "10 КБ"},
      {5 * 1024 * 1024, "5\u00a0120 КБ"},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::qt::fileSizeText(c.bytes), QString::fromUtf8(c.shown)) << c.bytes;
}

// Under whatever locale the tests run (C in CI), the detail view shows
// what a Russian desktop shows, and no column is cut.
TEST_F(DialogsOnScreen, FileColumnsAreRussianAndWideEnough) {
  ui::qt::installQtTranslation();
  // Qt's dialog keeps its column widths between runs (here: between the
  // tests of this process); start from its own.
  QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
  Folder folder;
  {
    std::ofstream(folder.root / "a.dat") << std::string(1500, 'x');
    std::ofstream(folder.root / fs::u8path("пусто.txt"));
    QFile changed(QString::fromStdString((folder.root / "a.dat").string()));
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    ASSERT_TRUE(changed.setFileTime(QDateTime(QDate(2009, 12, 14), QTime(9, 5, 7)),
                                    QFileDevice::FileModificationTime));
  }
  ui::OpenDialog dialog(main.get(), "OpenDialog1");
  dialog.setInitialDir(toCp1251(folder.root.string()));

  std::map<QString, QStringList> rows;      // name: size, kind, date
  std::vector<std::pair<int, int>> widths;  // column: shown width, needed width
  int waited = 0;
  ui::Timer timer(main.get(), "Timer1", 30);
  timer.onTimer = [&] {
    auto* d = openWindow<QFileDialog>();
    if (!d) return;
    auto* view = d->findChild<QTreeView*>("treeView");
    if (!view) {
      d->reject();
      return;
    }
    QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    // The folder is read in the background: wait for all its entries (a
    // few seconds at most, then the checks below tell what was missing).
    if (model->rowCount(root) < 4 && ++waited < 100) return;
    for (int r = 0; r < model->rowCount(root); ++r) {
      QStringList texts;
      for (int c = 1; c <= 3; ++c) texts << model->index(r, c, root).data().toString();
      rows[model->index(r, 0, root).data().toString()] = texts;
    }
    // As narrow as the dialog comes up on a small screen.
    d->resize(600, 400);
    QApplication::processEvents();
    for (int c = 1; c <= 3; ++c)
      widths.emplace_back(view->header()->sectionSize(c),
                          static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c));
    d->reject();
  };
  EXPECT_FALSE(dialog.execute());

  auto cell = [&](const char* name, int column) {
    return rows[QString::fromUtf8(name)].value(column).toStdString();
  };
  EXPECT_EQ(cell("a.dat", 0), "2 КБ");
  EXPECT_EQ(cell("a.dat", 2), "14.12.2009 9:05");
  EXPECT_EQ(cell("пусто.txt", 0), "0 КБ");
  EXPECT_EQ(cell("тесты", 0), "");
  EXPECT_EQ(cell("тесты", 1), "Папка");
  ASSERT_EQ(widths.size(), 3u);
  for (const auto& [shown, needed] : widths) EXPECT_GE(shown, needed);
}

}  // namespace
}  // namespace velmaro::testing
