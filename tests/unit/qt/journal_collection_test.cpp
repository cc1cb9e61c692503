// The grade journal's window while a slow collection runs beside it: it is
// drawn again and again, shows how far the collection is after half a
// second, and a cancel leaves the rows read so far, marked as partial.
#include <QLabel>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <thread>

#include "common/filecalls.h"
#include "common/textfile.h"
#include "gradebook/program.h"
#include "support.h"
#include "tests/unit/common/support.h"

namespace velmaro::testing {
namespace {

namespace fs = std::filesystem;

// Counts the paint events of one window and its children.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == window_)
      ++paints;
    return false;
  }

 private:
  QWidget* window_;
};

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class JournalCollections : public QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    reports_ = dir_ / "reports";
    fs::create_directories(reports_);
    for (int i = 0; i < kReports; ++i)
      ASSERT_TRUE(writeLines(reports_ / (std::to_string(i) + ".txt"),
                             {"head", toCp1251("Тест ") + std::to_string(i)}));
    ASSERT_TRUE(writeLines(dir_ / "config.cfg", {"", "reports", "", "1", "0", "0"}));
    before_ = fs::current_path();
    fs::current_path(dir_.path());
    ui::Application::instance().setBackend(&backend_);
  }
  void TearDown() override {
    program_.reset();
    fs::current_path(before_);
    QtTest::TearDown();
  }
  // The desktop's journal started, its window shown.
  gradebook::Program& start() {
    program_ = gradebook::createDesktopProgram();
    auto& p = static_cast<gradebook::Program&>(*program_);
    p.journal.showForm();
    return p;
  }

  static constexpr int kReports = 60;
  ScratchDir dir_;
  fs::path reports_, before_;
  ui::qt::QtBackend backend_;
  std::unique_ptr<ui::Program> program_;
};

// A listing that gives a name every 30 ms: the window appears at once, is
// drawn while the names come in, and after half a second shows how many
// were found; every row is there at the end, with the header.
TEST_F(JournalCollections, WindowIsDrawnWhileASlowListingRuns) {
  FileCalls calls;
  calls.readFolder = [](int folderFd, const EntryVisitor& each) {
    return systemFileCalls().readFolder(folderFd, [&each](const FolderEntry& e) {
      pause(30);
      each(e);
    });
  };
  ScopedFileCalls slow(calls);
  auto& p = start();
  ASSERT_TRUE(p.journal.collecting());
  QWidget* win = backend_.window(p.journal);
  PaintCounter counter(win);
  std::atomic<int> paintsWhileCollecting{0};
  QString progress;
  ASSERT_TRUE(runFor(
      backend_,
      [&] {
        if (p.journal.collecting()) {
          paintsWhileCollecting = counter.paints;
          if (p.journal.ProgressPanel.visible())
            progress = static_cast<QLabel*>(backend_.widget(p.journal.ProgressLabel))->text();
        }
        return !p.journal.collecting();
      },
      20000));
  EXPECT_GE(paintsWhileCollecting, 3);
  EXPECT_TRUE(progress.startsWith(QString::fromUtf8("Найдено отчетов: "))) << progress.toStdString();
  EXPECT_FALSE(p.journal.ProgressPanel.visible());
  EXPECT_EQ(p.state.journal.size(), std::size_t{kReports});
  EXPECT_EQ(p.journal.StringGrid1.rowCount(), kReports + 1);
  EXPECT_EQ(p.journal.StringGrid1.cell(1, 0), toCp1251("Фамилия Имя"));
  EXPECT_EQ(p.journal.caption(), toCp1251("Журнал оценок за тестирование"));
}

// Reports read 20 ms each; "Отменить" once ten are read: the journal is the
// rows read so far, the grid shows them and nothing more, and the caption
// says the collection was stopped.
TEST_F(JournalCollections, CancelLeavesTheRowsReadMarkedPartial) {
  FileCalls calls;
  calls.read = [](int fd, void* data, std::size_t size) {
    pause(20);
    return systemFileCalls().read(fd, data, size);
  };
  ScopedFileCalls slow(calls);
  auto& p = start();
  ASSERT_TRUE(runFor(
      backend_, [&] { return p.journal.ProgressPanel.visible() && p.journal.StringGrid1.cell(2, 10) != ""; },
      20000));
  auto* cancel = dynamic_cast<QPushButton*>(backend_.widget(p.journal.CancelButton));
  ASSERT_NE(cancel, nullptr);
  ASSERT_TRUE(cancel->isVisible());
  cancel->click();
  ASSERT_TRUE(runFor(
      backend_, [&] { return !p.journal.collecting(); }, 20000));
  const std::size_t rows = p.state.journal.size();
  EXPECT_GE(rows, 10u);
  EXPECT_LT(rows, std::size_t{kReports});
  EXPECT_EQ(p.journal.StringGrid1.rowCount(), static_cast<int>(rows) + 1);
  for (std::size_t i = 0; i < rows; ++i) EXPECT_NE(p.state.journal[i].test(), "") << i;
  const std::string caption = toUtf8(p.journal.caption());
  EXPECT_NE(caption.find("сбор прерван: прочитано " + std::to_string(rows) + " из 60 отчетов"),
            std::string::npos)
      << caption;
  EXPECT_FALSE(p.journal.ProgressPanel.visible());
  EXPECT_TRUE(p.journal.N2.enabled());
}

}  // namespace
}  // namespace velmaro::testing
