#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "gradebook/program.h"
#include "support.h"
#include "ui/headless/headless_backend.h"

namespace gradebook {
namespace {
namespace fs = std::filesystem;

// Records every cursor the journal's grid is given.
class CursorWatch : public ui::HeadlessBackend {
 public:
  void propertyChanged(ui::Component& c, ui::Prop p) override {
    if (p == ui::Prop::Cursor && c.name() == "StringGrid1")
      if (auto* control = dynamic_cast<ui::Control*>(&c)) cursors.push_back(control->cursor());
  }
  std::vector<ui::Cursor> cursors;
};

TEST(JournalWindow, BusyCursorWhileReportsAreRead) {
  testing::ScratchDir dir;
  ASSERT_TRUE(velmaro::writeLines(dir / "config.cfg",
                                  {"", velmaro::pathTo1251(testing::classFolder()), "", "1", "0", "0"}));
  fs::path before = fs::current_path();
  fs::current_path(dir.path());
  CursorWatch backend;
  ui::Application::instance().reset();
  ui::Application::instance().setBackend(&backend);
  {
    auto program = createProgram();
    auto& form = static_cast<Program&>(*program).Form1;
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
    if (done_ || p != ui::Prop::Cells || c.name() != "StringGrid1") return;
    auto* grid = dynamic_cast<ui::StringGrid*>(&c);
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
TEST(JournalWindow, UnreadableReportStopsTheCollection) {
  testing::ScratchDir dir;
  const fs::path reports = dir / "reports";
  fs::create_directories(reports);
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
    ASSERT_EQ(backend.messages().size(), 1u);
    EXPECT_EQ(backend.messages().front().rfind(velmaro::toCp1251("Не удалось прочитать файл"), 0), 0u)
        << velmaro::toUtf8(backend.messages().front());
    EXPECT_EQ(p.Form1.StringGrid1.rowCount(), 4);
    EXPECT_EQ(p.Form1.StringGrid1.cell(0, 1), "1");
    EXPECT_EQ(p.Form1.StringGrid1.cell(2, 1), "t");
    for (int row : {2, 3})
      for (int col = 0; col < 6; ++col)
        EXPECT_EQ(p.Form1.StringGrid1.cell(col, row), "") << col << "," << row;
    ASSERT_EQ(p.state.journal.size(), 3u);
    EXPECT_EQ(p.state.journal[0].test, "t");
    EXPECT_EQ(p.state.journal[1].test, "");
    EXPECT_EQ(p.state.journal[2].test, "");
    EXPECT_EQ(p.Form1.StringGrid1.cell(1, 0), "");
    EXPECT_FALSE(p.Form1.N12.enabled());
    EXPECT_TRUE(p.state.parolSet);
  }
  ui::Application::instance().reset();
  fs::current_path(before);
}

}  // namespace
}  // namespace gradebook
