/*
 * Drives the journal and statistics windows without a screen and checks what reaches the grid, the
 * state, the message list and the shell. A test installs a headless backend in the one
 * ui::Application, then builds a program or a window; backend subclasses watch or disturb the work
 * as properties change, and a scripted user answers file dialogs. The application, the current
 * folder, the environment, the shell and the statistics printer belong to the whole process, so
 * tests put back what they changed. Windows live in an inner block, so that they are gone before
 * the application is reset.
 */
#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "common/usererror.h"
#include "gradebook/program.h"
#include "platform/shell.h"
#include "support.h"
#include "tests/unit/common/sheet_readback.h"
#include "ui/filedialog.h"
#include "ui/headless/headless_backend.h"

namespace gradebook {
namespace {
namespace fs = std::filesystem;

// Records every cursor the journal's grid is given.
class CursorWatch : public ui::HeadlessBackend {
 public:
  // Reads the cursor at the moment of the notice, so a passing change is kept even though the grid
  // ends with the cursor it began with.
  void propertyChanged(ui::Component& c, ui::Prop p) override {
    if (p == ui::Prop::Cursor && c.name() == "StringGrid1")
      if (auto* control = dynamic_cast<ui::Control*>(&c)) cursors.push_back(control->cursor());
  }
  std::vector<ui::Cursor> cursors;
};

TEST(JournalWindows, BusyCursorWhileReportsAreRead) {
  testing::ScratchDir dir;
  // The second line names the report folder, stored in Windows-1251 like the other text the
  // program reads.
  ASSERT_TRUE(velmaro::writeLines(dir / "config.cfg",
                                  {"", velmaro::pathTo1251(testing::classFolder()), "", "1", "0", "0"}));
  fs::path before = fs::current_path();
  fs::current_path(dir.path());
  CursorWatch backend;
  ui::Application::instance().reset();
  ui::Application::instance().setBackend(&backend);
  {
    // The reports are collected inside createProgram, so the backend and the current folder have
    // to be in place before this call.
    auto program = createProgram();
    auto& form = static_cast<Program&>(*program).journal;
    // Row 0 is the header, so 8 rows stand for seven reports.
    EXPECT_EQ(form.StringGrid1.rowCount(), 8);
    EXPECT_EQ(form.StringGrid1.cursor(), ui::Cursor::Hand);
    EXPECT_TRUE(backend.messages().empty());
    // the hand of the design, then busy for the collection, then the hand again
    EXPECT_EQ(backend.cursors,
              (std::vector<ui::Cursor>{ui::Cursor::Hand, ui::Cursor::Wait, ui::Cursor::Hand}));
  }
  ui::Application::instance().reset();
  fs::current_path(before);
}

// Empties the report folder as soon as the first row is on screen, as when
// the reports are deleted from another computer during the collection.
class FolderEmptiedAfterFirstRow : public ui::HeadlessBackend {
 public:
  explicit FolderEmptiedAfterFirstRow(fs::path folder) : folder_(std::move(folder)) {}
  void propertyChanged(ui::Component& c, ui::Prop p) override {
    // Cell notices keep coming during the collection; done_ limits the emptying to one time.
    if (done_ || p != ui::Prop::Cells || c.name() != "StringGrid1") return;
    auto* grid = dynamic_cast<ui::StringGrid*>(&c);
    // Cells are addressed by column, then row: this is the first column of the first row under the
    // header. Notices that come while it is still blank are let pass.
    if (!grid || grid->cell(0, 1).empty()) return;
    done_ = true;
    for (const auto& e : fs::directory_iterator(folder_)) fs::remove(e.path());
  }

 private:
  fs::path folder_;
  bool done_ = false;
};

// A report that cannot be read stops the collection: the error box says
// which, the rows before it stay, the later records keep empty fields, and
// the start-up goes no further (no header, no error analysis).
TEST(JournalWindows, UnreadableReportStopsTheCollection) {
  testing::ScratchDir dir;
  const fs::path reports = dir / "reports";
  fs::create_directories(reports);
  // The second line of a report, "t" here, ends up in the record's test() and in column 2 of the
  // grid.
  for (const char* name : {"a.txt", "b.txt", "c.txt"})
    ASSERT_TRUE(velmaro::writeLines(reports / name, {"x", "t"}));
  ASSERT_TRUE(velmaro::writeLines(dir / "config.cfg", {"", "reports", "", "1", "0", "0"}));
  fs::path before = fs::current_path();
  fs::current_path(dir.path());
  FolderEmptiedAfterFirstRow backend(reports);
  ui::Application::instance().reset();
  ui::Application::instance().setBackend(&backend);
  {
    auto program = createProgram();
    auto& p = static_cast<Program&>(*program);
    // Must stop the test when it fails, since front() on an empty list is undefined.
    ASSERT_EQ(backend.messages().size(), 1u);
    // rfind with position 0 matches only at the start, so this is a "begins with" check; the
    // messages are in Windows-1251.
    EXPECT_EQ(backend.messages().front().rfind(velmaro::toCp1251("Не удалось прочитать файл"), 0), 0u)
        << velmaro::toUtf8(backend.messages().front());
    // One header row and three for the reports: the grid keeps its full size although only one
    // report was read.
    EXPECT_EQ(p.journal.StringGrid1.rowCount(), 4);
    EXPECT_EQ(p.journal.StringGrid1.cell(0, 1), "1");
    EXPECT_EQ(p.journal.StringGrid1.cell(2, 1), "t");
    for (int row : {2, 3})
      for (int col = 0; col < 6; ++col)
        EXPECT_EQ(p.journal.StringGrid1.cell(col, row), "") << col << "," << row;
    // The state likewise holds a record for each of the three files, the unread ones blank.
    ASSERT_EQ(p.state.journal.size(), 3u);
    EXPECT_EQ(p.state.journal[0].test(), "t");
    EXPECT_EQ(p.state.journal[1].test(), "");
    EXPECT_EQ(p.state.journal[2].test(), "");
    EXPECT_EQ(p.journal.StringGrid1.cell(1, 0), "");
    EXPECT_FALSE(p.journal.N12.enabled());
    EXPECT_TRUE(p.state.parolSet);
  }
  ui::Application::instance().reset();
  fs::current_path(before);
}

// Confirms each file dialog with the next path of its list.
class DialogAnswers : public ui::ScriptedUser {
 public:
  DialogAnswers(ui::HeadlessBackend& backend, std::vector<fs::path> paths)
      : backend_(backend), paths_(std::move(paths)) {}
  // Uses up one path for each open dialog. False means that nothing was done, either because no
  // dialog is open or because the list is used up.
  bool step() override {
    ui::FileDialog* dialog = backend_.openDialog();
    if (!dialog || next_ == paths_.size()) return false;
    dialog->finish(true, velmaro::pathTo1251(paths_[next_++]));
    return true;
  }

 private:
  ui::HeadlessBackend& backend_;
  std::vector<fs::path> paths_;
  std::size_t next_ = 0;
};

// A journal saved, its reports deleted and the file opened again exports
// the very same two workbooks as before.
TEST(JournalWindows, ReopenedJournalExportsWhatTheCollectedOneDid) {
  testing::ScratchDir dir;
  // Works on a copy, because the test deletes the reports.
  fs::copy(testing::classFolder(), dir / "class7", fs::copy_options::recursive);
  ASSERT_TRUE(velmaro::writeLines(dir / "config.cfg", {"", "class7", "", "1", "0", "0"}));
  // The old values are copied into strings before setenv, which may invalidate the pointers getenv
  // returned.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string dataHome = xdg ? xdg : "";
  setenv("HOME", dir.path().c_str(), 1);
  setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  platform::RecordingShell shell;
  platform::setShell(&shell);
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  ui::HeadlessBackend backend;
  // The first path has no extension and the second ends in .jrn, so the journal must be saved with
  // that extension added for the reopening to find it.
  DialogAnswers user(backend, {dir / "term", dir / "term.jrn"});
  backend.setUser(&user);
  ui::Application::instance().reset();
  ui::Application::instance().setBackend(&backend);
  std::vector<fs::path> books;
  auto exportBoth = [&](JournalWindow& form) {
    form.Excel1Click();
    form.Excel2Click();
    // Takes the two newest log entries, one for each export, and cuts off the leading "open " to
    // leave the workbook's path.
    for (std::size_t i = shell.log().size() - 2; i < shell.log().size(); ++i)
      books.push_back(shell.log()[i].substr(std::string("open ").size()));
  };
  {
    auto program = createProgram();
    auto& p = static_cast<Program&>(*program);
    p.journal.unlock();
    p.journal.N9Click();
    p.journal.N7Click();
    // A copy, not a reference: the reopening changes state.journal, and a reference would be
    // compared with itself.
    const std::vector<ReportRecord> shown = p.state.journal;
    exportBoth(p.journal);
    p.journal.N4Click();
    p.journal.N3Click();
    // With the reports gone, the reopened journal can draw only on the saved file.
    EXPECT_FALSE(fs::exists(dir / "class7" / testing::u8path("Козлов.txt")));
    p.journal.N5Click();
    EXPECT_EQ(p.state.journal, shown);
    exportBoth(p.journal);
    for (const auto& m : backend.messages()) ADD_FAILURE() << velmaro::toUtf8(m);
  }
  ui::Application::instance().reset();
  fs::current_path(before);
  platform::setShell(nullptr);
  setenv("HOME", home.c_str(), 1);
  if (dataHome.empty()) unsetenv("XDG_DATA_HOME");
  else setenv("XDG_DATA_HOME", dataHome.c_str(), 1);

  // Guards the indexing below: books 0 and 1 come from the collected journal, 2 and 3 from the
  // reopened one, so 0 is paired with 2 and 1 with 3.
  ASSERT_EQ(books.size(), 4u);
  for (std::size_t i = 0; i < 2; ++i) {
    auto collected = velmaro::testing::readBack(books[i]);
    auto reopened = velmaro::testing::readBack(books[i + 2]);
    // Keeps two nearly empty workbooks from passing as equal.
    EXPECT_GT(collected.cells.size(), 12u) << books[i];
    EXPECT_EQ(reopened.cells, collected.cells) << books[i + 2];
    EXPECT_EQ(reopened.widths, collected.widths);
    EXPECT_EQ(reopened.style, collected.style);
  }
}

// "Печать / PDF" hands every test to the printer under the name chosen
// (".pdf" added when it has no extension) and opens the PDF; a printer's
// failure is shown and nothing is opened.
TEST(StatisticsWindows, PrintWritesEveryTestAndOpensThePdf) {
  testing::ScratchDir dir;
  platform::RecordingShell shell;
  platform::setShell(&shell);
  ui::HeadlessBackend backend;
  DialogAnswers user(backend, {dir / "совет", dir / "совет2.pdf", dir / "совет3.pdf"});
  backend.setUser(&user);
  ui::Application::instance().reset();
  ui::Application::instance().setBackend(&backend);
  std::vector<std::string> printed;
  std::vector<fs::path> pdfs;
  bool fails = false;
  // Notes the titles and the path before it may fail, so a failed run is counted too. It captures
  // locals by reference and therefore has to be removed before they go out of scope.
  setStatisticsPrinter([&](const std::vector<TestStats>& tests, const fs::path& pdf) {
    for (const TestStats& t : tests) printed.push_back(t.title);
    pdfs.push_back(pdf);
    if (fails) return velmaro::Status::failure("disk full");
    testing::spit(pdf, "%PDF");
    return velmaro::Status();
  });
  {
    State state;
    StatisticsWindow window(state);
    TestStats algebra, physics;
    algebra.title = "A";
    physics.title = "B";
    window.showTests({algebra, physics});
    EXPECT_TRUE(window.N5.enabled());
    window.N5Click();
    fails = true;
    EXPECT_THROW(window.N5Click(), velmaro::UserError);
    fails = false;
    // The recording shell still logs the attempt when its opener does not work, which is why the
    // third PDF is in the expected log.
    shell.openerWorks = false;
    try {
      window.N5Click();
      // Reached only when the click throws nothing.
      ADD_FAILURE() << "no message without a PDF viewer";
    } catch (const velmaro::UserError& e) {
      EXPECT_EQ(velmaro::toUtf8(e.what()),
                "PDF записан, но его нечем открыть: установите программу просмотра PDF, например Evince или "
                "Okular (пакет evince или okular). Файл: " +
                    (dir / testing::u8path("совет3.pdf")).string());
    }
    window.showTests({});
    EXPECT_FALSE(window.N5.enabled());
  }
  setStatisticsPrinter(nullptr);
  ui::Application::instance().reset();
  platform::setShell(nullptr);
  // Three clicks with two tests each give six titles, the failed run included.
  EXPECT_EQ(printed, (std::vector<std::string>{"A", "B", "A", "B", "A", "B"}));
  const fs::path first = dir / testing::u8path("совет.pdf"), second = dir / testing::u8path("совет2.pdf"),
                 third = dir / testing::u8path("совет3.pdf");
  // Only the first name gains ".pdf"; the other two already have it and stay as chosen.
  EXPECT_EQ(pdfs, (std::vector<fs::path>{first, second, third}));
  // the failed one is not opened
  EXPECT_EQ(shell.log(), (std::vector<std::string>{"open " + first.string(), "open " + third.string()}));
}

}  // namespace
}  // namespace gradebook
