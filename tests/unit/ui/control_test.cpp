#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "harness.h"

namespace {

using uitest::Harness;
using namespace velmaro::literals;

struct KeyForm : ui::Form {
  ui::Button Button1{this, "Button1"};
  ui::Edit Edit1{this, "Edit1"};
  std::string keys;
  KeyForm() : ui::Form("KeyForm") {
    onKeyPress = [this](char& k) { keys += k; };
    Button1.onClick = [this] { Button1.setEnabled(false); };
  }
};

// A clicked button takes the focus; disabled by its handler it gives it up,
// so the next key reaches the window.
TEST(Controls, KeysReachTheWindowOnlyWithoutAFocusedControl) {
  Harness h;
  KeyForm f;
  f.showForm();
  f.userKeyPress('1');
  std::string why;
  ASSERT_TRUE(f.Button1.userClick(why));
  EXPECT_EQ(f.activeControl(), nullptr);
  f.userKeyPress('2');
  f.Edit1.userType("x");
  f.userKeyPress('3');  // into the edit box
  EXPECT_EQ(f.keys, "12");
  EXPECT_EQ(f.Edit1.text(), "x3");
  EXPECT_FALSE(f.Button1.userClick(why));
  EXPECT_EQ(why, "Button1 is not enabled and visible");
}

TEST(Controls, FocusedButtonIsPressedByEnter) {
  Harness h;
  ui::Form f("F");
  f.showForm();
  ui::Button b(&f, "B");
  int clicks = 0;
  b.onClick = [&] { ++clicks; };
  b.setFocus();
  f.userKeyPress('1');
  f.userKeyPress('\r');
  EXPECT_EQ(clicks, 1);
}

TEST(Controls, CheckBoxReportsEveryChangeOfItsTick) {
  Harness h;
  ui::Form f("F");
  f.showForm();
  ui::CheckBox c(&f, "C");
  int clicks = 0;
  c.onClick = [&] { ++clicks; };
  c.setChecked(true);
  c.setChecked(true);
  std::string why;
  c.userClick(why);
  EXPECT_FALSE(c.checked());
  EXPECT_EQ(clicks, 2);
}

// An error that a handler does not handle ends the handler and shows its
// text; what the handler did before stays done.
TEST(Controls, UnhandledErrorShowsItsTextAndTheProgramGoesOn) {
  Harness h;
  ui::Form f("F");
  f.showForm();
  ui::Button b(&f, "B");
  ui::Label l(&f, "L");
  b.onClick = [&] {
    l.setCaption("before");
    throw std::runtime_error("Файл не найден");
  };
  std::string why;
  EXPECT_TRUE(b.userClick(why));
  EXPECT_EQ(l.caption(), "before");
  ASSERT_EQ(h.backend.messages().size(), 1u);
  EXPECT_EQ(h.backend.messages().front(), "Файл не найден"_w);
}

TEST(Forms, CloseQueryModalStackAndReactivation) {
  Harness h;
  ui::Form main("Main"), modal("Modal");
  main.showForm();
  std::vector<std::string> events;
  bool allow = false;
  main.onActivate = [&] { events.push_back("main active"); };
  modal.onActivate = [&] { events.push_back("modal active"); };
  modal.onCloseQuery = [&](bool& can) { can = allow; };
  modal.onClose = [&] { events.push_back("modal closed"); };
  h.then([&] {
    EXPECT_EQ(ui::Application::instance().activeForm(), &modal);
    modal.close();  // refused
  });
  h.then([&] {
    allow = true;
    modal.close();
  });
  modal.showModal();
  EXPECT_EQ(events, (std::vector<std::string>{"modal active", "modal closed", "main active"}));
  EXPECT_FALSE(modal.visible());
  EXPECT_EQ(ui::Application::instance().activeForm(), &main);
}

TEST(Grids, CellsRowsAndSelection) {
  Harness h;
  ui::Form f("F");
  f.showForm();
  ui::StringGrid g(&f, "G", 3, 1000);
  g.setCell(2, 999, "last");
  g.setRowCount(5);
  EXPECT_EQ(g.cell(2, 999), "");
  g.setCell(1, 4, "x");
  std::string why, value;
  EXPECT_FALSE(g.userSelect(0, false, why));
  EXPECT_FALSE(g.userSelect(5, false, why));
  EXPECT_TRUE(g.userSelect(4, true, why));
  EXPECT_EQ(g.row(), 4);
  ASSERT_TRUE(g.property("Cells[1,4]", value));
  EXPECT_EQ(value, "x");
}

// Rows from the source's first row on show what the source gives, the rows
// above keep their own cells; checks and dumps read the same texts; setting a
// cell of the source's rows changes nothing.
TEST(Grids, CellsFromASource) {
  Harness h;
  ui::Form f("F");
  ui::StringGrid g(&f, "G", 3, 4);
  g.setCell(0, 0, "head");
  g.setCell(1, 2, "own");
  std::vector<std::string> names = {"a", "b", "c"};
  g.setCellSource(1, [&](int col, int row) { return col == 1 ? names[row - 1] : std::to_string(row); });
  EXPECT_EQ(g.cell(0, 0), "head");
  EXPECT_EQ(g.cell(1, 2), "b");
  g.setCell(1, 2, "set");
  EXPECT_EQ(g.cell(1, 2), "b");
  names[1] = "changed";
  EXPECT_EQ(g.cell(1, 2), "changed");
  std::string value;
  ASSERT_TRUE(g.property("Cells[2,3]", value));
  EXPECT_EQ(value, "3");
  EXPECT_FALSE(g.property("Cells[1,4]", value));
  EXPECT_EQ(g.cell(1, 4), "");  // outside the grid: the source is not asked
  ui::PropertyList dump;
  g.describe(dump);
  int cells = 0;
  for (auto& [name, v] : dump)
    if (name.rfind("Cells[", 0) == 0) ++cells;
  EXPECT_EQ(cells, 1 + 3 * 3);
}

// What the backend has to draw again: the span of rows changed since it last
// looked, whether cells were set or the source said so.
TEST(Grids, ChangedRowsAccumulateUntilTaken) {
  Harness h;
  ui::Form f("F");
  ui::StringGrid g(&f, "G", 2, 10);
  EXPECT_TRUE(g.takeChangedRows().empty());
  g.setCell(0, 5, "x");
  g.setCell(1, 2, "y");
  g.setCell(1, 2, "y");  // no change
  auto r = g.takeChangedRows();
  EXPECT_EQ(std::make_pair(r.first, r.last), std::make_pair(2, 5));
  EXPECT_TRUE(g.takeChangedRows().empty());
  g.cellsChanged(7, 50);  // clipped to the grid
  r = g.takeChangedRows();
  EXPECT_EQ(std::make_pair(r.first, r.last), std::make_pair(7, 9));
  g.cellsChanged(8, 9);
  g.setRowCount(5);  // rows gone since are not drawn
  EXPECT_TRUE(g.takeChangedRows().empty());
}

TEST(Memos, TextAndLines) {
  Harness h;
  ui::Form f("F");
  f.showForm();
  ui::Memo m(&f, "M");
  m.setText("a\r\n\r\nb\nc");
  EXPECT_EQ(m.lines(), (std::vector<std::string>{"a", "", "b", "c"}));
  EXPECT_EQ(m.joined(), "a\r\n\r\nb\r\nc");
  std::string text;
  m.property("Text", text);
  EXPECT_EQ(text, "a\n\nb\nc");
}

}  // namespace
