// The keyboard of the window layer: the default and cancel buttons, Escape,
// the grid's Enter and moving keys, and the Tab order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../case_names.h"
#include "harness.h"

namespace {

using uitest::Harness;

// A dialog beside a main window: a box, a default and a cancel button, a
// plain button and a grid of three rows under a header.
struct MainForm : ui::Form {
  std::string keys;
  MainForm() : ui::Form("Main") {
    onKeyPress = [this](char& k) { keys += k; };
  }
};

struct Dialog : ui::Form {
  ui::Edit Edit1{this, "Edit1"};
  ui::Button Ok{this, "Ok"};
  ui::Button Cancel{this, "Cancel"};
  ui::Button Other{this, "Other"};
  ui::StringGrid Grid{this, "Grid", 2, 4};
  std::string log;
  Dialog() : ui::Form("Dialog") {
    Edit1.setBounds(8, 8, 120, 21);
    Ok.setBounds(8, 40, 75, 25);
    Cancel.setBounds(90, 40, 75, 25);
    Other.setBounds(170, 40, 75, 25);
    Grid.setBounds(8, 80, 200, 100);
    Grid.setDefaultRowHeight(20);
    Ok.setDefault(true);
    Cancel.setCancel(true);
    Ok.onClick = [this] { log += "ok "; };
    Cancel.onClick = [this] { log += "cancel "; };
    Other.onClick = [this] { log += "other "; };
    Grid.onDblClick = [this] { log += "row" + std::to_string(Grid.row()) + " "; };
    onKeyPress = [this](char& k) { log += k == 27 ? std::string("esc ") : std::string("key ") + k + " "; };
    onClose = [this] { log += "closed "; };
  }
};

struct KeyCase {
  std::string name;
  std::string focus;             // the control holding the focus, "" for none
  std::vector<std::string> off;  // controls disabled first
  char key;
  std::string log;  // what ran
  bool open;        // the dialog is still shown afterwards
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeysInADialog : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeysInADialog, GoToTheFocusedControlThenTheMarkedButtonsThenTheWindow) {
  const KeyCase& c = GetParam();
  Harness h;
  MainForm main;
  Dialog d;
  main.showForm();
  d.showForm();
  for (const std::string& name : c.off) static_cast<ui::Control*>(d.find(name))->setEnabled(false);
  if (c.focus.empty()) d.setActiveControl(nullptr);
  else static_cast<ui::Control*>(d.find(c.focus))->setFocus();
  d.userKeyPress(c.key);
  EXPECT_EQ(d.log, c.log);
  EXPECT_EQ(d.visible(), c.open);
  EXPECT_EQ(main.keys, "");
}

INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeysInADialog,
    ::testing::Values(
        KeyCase{"enter_in_a_box_presses_the_default_button", "Edit1", {}, '\r', "ok ", true},
        KeyCase{"enter_on_another_button_presses_that_one", "Other", {}, '\r', "other ", true},
        KeyCase{"space_on_a_button_presses_it", "Cancel", {}, ' ', "cancel ", true},
        KeyCase{"enter_without_a_usable_default_reaches_the_window", "Edit1", {"Ok"}, '\r', "key \r ", true},
        KeyCase{"escape_in_a_box_presses_the_cancel_button", "Edit1", {}, 27, "cancel ", true},
        KeyCase{"escape_on_a_button_presses_the_cancel_button", "Other", {}, 27, "cancel ", true},
        KeyCase{"escape_without_a_cancel_button_closes", "", {"Cancel"}, 27, "esc closed ", false},
        KeyCase{"escape_in_the_grid_closes", "Grid", {"Cancel"}, 27, "esc closed ", false},
        KeyCase{"enter_in_the_grid_chooses_its_row", "Grid", {}, '\r', "row1 ", true},
        KeyCase{"space_in_the_grid_chooses_its_row", "Grid", {}, ' ', "row1 ", true},
        KeyCase{"a_letter_in_a_box_is_typed", "Edit1", {}, 'x', "", true}),
    velmaro::testing::CaseNames<&KeyCase::name>{});

// The main window never closes on Escape: its close may end work under way.
TEST(Keyboard, EscapeNeverClosesTheMainWindow) {
  Harness h;
  MainForm main;
  ui::Button b(&main, "B");
  main.showForm();
  main.userKeyPress(27);
  b.setFocus();
  main.userKeyPress(27);
  EXPECT_TRUE(main.visible());
  EXPECT_FALSE(ui::Application::instance().terminated());
  EXPECT_EQ(main.keys, "\x1b\x1b");
}

// A grid's handler that swallows Enter keeps the double click from running
// a second time; the header row is never chosen.
TEST(Keyboard, GridChoosesOnlyWhatItsHandlerLeaves) {
  Harness h;
  MainForm main;
  Dialog d;
  main.showForm();
  d.showForm();
  d.Grid.setFocus();
  d.Grid.onKeyPress = [](char& k) {
    if (k == '\r') k = 0;
  };
  d.userKeyPress('\r');
  EXPECT_EQ(d.log, "");
  d.Grid.setRow(0);
  d.userKeyPress(' ');
  EXPECT_EQ(d.log, "");
}

TEST(Keyboard, MovingKeysSelectGridRowsNeverTheHeader) {
  Harness h;
  MainForm main;
  Dialog d;
  d.Grid.setRowCount(30);
  main.showForm();
  d.showForm();
  int clicks = 0;
  d.Grid.onClick = [&] { ++clicks; };
  d.Grid.setFocus();
  struct Step {
    ui::MoveKey key;
    int row;
  };
  // 100 pixels, a header row of 21 and rows of 21: three rows shown, a
  // page of two.
  ASSERT_EQ(d.Grid.pageRows(), 2);
  const Step steps[] = {{ui::MoveKey::Up, 1},   {ui::MoveKey::Down, 2},  {ui::MoveKey::PageDown, 4},
                        {ui::MoveKey::End, 29}, {ui::MoveKey::Down, 29}, {ui::MoveKey::PageUp, 27},
                        {ui::MoveKey::Home, 1}};
  for (const Step& s : steps) {
    EXPECT_TRUE(d.userMoveKey(s.key));
    EXPECT_EQ(d.Grid.row(), s.row);
  }
  EXPECT_EQ(clicks, 5);  // a key that moves nothing clicks nothing
  d.Edit1.setFocus();
  EXPECT_FALSE(d.userMoveKey(ui::MoveKey::Down));
  EXPECT_EQ(d.Grid.row(), 1);
}

// A window laid out out of creation order: Tab follows the lines top to
// bottom, each left to right, into a panel where the panel stands; it skips
// what is hidden, disabled or lies under a panel, and goes round the end.
struct LaidOut : ui::Form {
  ui::Button Low{this, "Low"};
  ui::Edit RightOfTop{this, "RightOfTop"};
  ui::Edit Top{this, "Top"};
  ui::Edit UnderCover{this, "UnderCover"};
  ui::Panel Cover{this, "Cover"};
  ui::Panel Box{this, "Box"};
  ui::Button InBoxRight{&Box, "InBoxRight"};
  ui::Button InBoxLeft{&Box, "InBoxLeft"};
  ui::Button Hidden{this, "Hidden"};
  ui::Button Off{this, "Off"};
  ui::Label Caption{this, "Caption"};
  LaidOut() : ui::Form("LaidOut") {
    Low.setBounds(10, 200, 75, 25);
    RightOfTop.setBounds(200, 12, 100, 21);  // a little lower, same line
    Top.setBounds(10, 10, 100, 21);
    UnderCover.setBounds(10, 250, 50, 21);
    Cover.setBounds(0, 240, 100, 40);
    Box.setBounds(10, 60, 300, 100);
    InBoxRight.setBounds(150, 10, 75, 25);
    InBoxLeft.setBounds(10, 10, 75, 25);
    Hidden.setBounds(10, 170, 75, 25);
    Hidden.hide();
    Off.setBounds(100, 170, 75, 25);
    Off.setEnabled(false);
    Caption.setBounds(10, 0, 50, 13);
  }
};

std::vector<std::string> names(const std::vector<ui::Control*>& controls) {
  std::vector<std::string> out;
  for (const ui::Control* c : controls) out.push_back(c->name());
  return out;
}

TEST(Keyboard, TabFollowsTheReadingOrderOfWhatAPersonSees) {
  Harness h;
  LaidOut f;
  f.showForm();
  const std::vector<std::string> order{"Top", "RightOfTop", "InBoxLeft", "InBoxRight", "Low"};
  EXPECT_EQ(names(f.tabOrder()), order);
  EXPECT_EQ(f.activeControl(), nullptr);
  std::vector<std::string> seen;
  for (int i = 0; i < 6; ++i) {
    f.userTab(true);
    seen.push_back(f.activeControl()->name());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Top", "RightOfTop", "InBoxLeft", "InBoxRight", "Low", "Top"}));
  f.userTab(false);
  EXPECT_EQ(f.activeControl()->name(), "Low");
  // The cover gone, the box under it is seen and takes its place in order.
  f.Cover.hide();
  f.userTab(true);
  EXPECT_EQ(f.activeControl()->name(), "UnderCover");
  // A window opened beside the main one focuses the first of its order.
  LaidOut beside;
  beside.showForm();
  EXPECT_EQ(beside.activeControl(), &beside.Top);
}

}  // namespace
