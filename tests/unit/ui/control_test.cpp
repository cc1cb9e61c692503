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

// A one-line box never holds characters below 32, however they arrive.
TEST(Controls, EditBoxesDropControlCharacters) {
  Harness h;
  KeyForm f;
  f.showForm();
  int changes = 0;
  f.Edit1.onChange = [&] { ++changes; };
  const std::pair<std::string, std::string> cases[] = {
      {"Иванов\r\nИван"_w, "ИвановИван"_w},
      {"\t7А\x01\x1f"_w, "7А"_w},
      {"\n", ""},
      {"\xA0\x7f\xff", "\xA0\x7f\xff"},  // bytes above 127 are letters of Windows-1251
  };
  for (const auto& [typed, kept] : cases) {
    f.Edit1.userType(typed);
    EXPECT_EQ(f.Edit1.text(), kept) << velmaro::toUtf8(typed);
  }
  EXPECT_EQ(changes, 4);
  char enter = 13;
  f.Edit1.userKey(enter);
  EXPECT_EQ(f.Edit1.text(), "\xA0\x7f\xff");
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
