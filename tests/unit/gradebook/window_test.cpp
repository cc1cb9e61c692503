#include <gtest/gtest.h>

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
  ASSERT_TRUE(velmaro::writeLines(dir / "config.cfg", {"", velmaro::pathTo1251(testing::classFolder()), "", "1", "0", "0"}));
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
    EXPECT_EQ(backend.cursors, (std::vector<ui::Cursor>{ui::Cursor::Hand, ui::Cursor::Wait, ui::Cursor::Hand}));
  }
  ui::Application::instance().reset();
  fs::current_path(before);
}

}  // namespace
}  // namespace gradebook
