#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "common/usererror.h"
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
  ASSERT_TRUE(f.Edit1.userType("x", why));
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
  std::string why;
  for (const auto& [typed, kept] : cases) {
    ASSERT_TRUE(f.Edit1.userType(typed, why)) << why;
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
  // An expected failure carries Windows-1251 text, shown as it is.
  b.onClick = [&] { velmaro::failIf(velmaro::Status::failure("Нет файла №"_w)); };
  EXPECT_TRUE(b.userClick(why));
  ASSERT_EQ(h.backend.messages().size(), 2u);
  EXPECT_EQ(h.backend.messages().back(), "Нет файла №"_w);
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

// The model is the only judge of what a person can do: every kind of user
// action is refused where the person could not do it, with the reason.
struct Reach : ui::Form {
  ui::Panel Panel1{this, "Panel1"};
  ui::Button Button1{&Panel1, "Button1"};
  ui::CheckBox CheckBox1{this, "CheckBox1"};
  ui::Edit Edit1{this, "Edit1"};
  ui::StringGrid Grid1{this, "Grid1", 2, 3};
  ui::MainMenu Menu{this, "Menu"};
  ui::MenuItem N1{&Menu, "N1", "Файл"};
  int clicks = 0;
  Reach() : ui::Form("Reach") {
    Grid1.setFixedRows(1);
    Button1.onClick = [this] { ++clicks; };
    CheckBox1.onClick = [this] { ++clicks; };
    Grid1.onClick = [this] { ++clicks; };
    N1.onClick = [this] { ++clicks; };
    Edit1.onChange = [this] { ++clicks; };
  }
};

TEST(Controls, UserActionsAreRefusedWhereAPersonCannotReach) {
  using Act = std::function<bool(Reach&, std::string&)>;
  const std::pair<const char*, Act> actions[] = {
      {"click", [](Reach& f, std::string& why) { return f.Button1.userClick(why); }},
      {"tick", [](Reach& f, std::string& why) { return f.CheckBox1.userClick(why); }},
      {"type", [](Reach& f, std::string& why) { return f.Edit1.userType("x", why); }},
      {"select", [](Reach& f, std::string& why) { return f.Grid1.userSelect(1, true, why); }},
      {"menu", [](Reach& f, std::string& why) { return f.N1.userClick(why); }},
  };
  struct Case {
    const char* what;
    std::function<void(Reach&)> setUp;
    const char* why;  // empty: allowed
  } cases[] = {
      {"shown", [](Reach&) {}, ""},
      {"window hidden", [](Reach& f) { f.hide(); }, "window Reach is not shown"},
      {"window disabled", [](Reach& f) { f.setEnabled(false); }, "is not enabled and visible"},
  };
  for (const auto& [action, act] : actions) {
    for (const Case& c : cases) {
      Harness h;
      Reach f;
      f.showForm();
      c.setUp(f);
      std::string why;
      const bool done = act(f, why);
      EXPECT_EQ(done, !*c.why) << action << " / " << c.what;
      EXPECT_EQ(f.clicks, done ? 1 : 0) << action << " / " << c.what;
      if (*c.why) {
        EXPECT_NE(why.find(c.why), std::string::npos) << action << " / " << c.what << ": " << why;
      }
    }
  }
  // A control of its own hidden or disabled, or inside a hidden panel.
  const std::pair<const char*, std::function<bool(Reach&, std::string&)>> own[] = {
      {"button in hidden panel",
       [](Reach& f, std::string& why) {
         f.Panel1.hide();
         return f.Button1.userClick(why);
       }},
      {"disabled check box",
       [](Reach& f, std::string& why) {
         f.CheckBox1.setEnabled(false);
         return f.CheckBox1.userClick(why);
       }},
      {"hidden edit",
       [](Reach& f, std::string& why) {
         f.Edit1.hide();
         return f.Edit1.userType("x", why);
       }},
      {"disabled grid",
       [](Reach& f, std::string& why) {
         f.Grid1.setEnabled(false);
         return f.Grid1.userSelect(1, false, why);
       }},
      {"hidden menu entry",
       [](Reach& f, std::string& why) {
         f.N1.setVisible(false);
         return f.N1.userClick(why);
       }},
  };
  for (const auto& [what, act] : own) {
    Harness h;
    Reach f;
    f.showForm();
    std::string why;
    EXPECT_FALSE(act(f, why)) << what;
    EXPECT_EQ(f.clicks, 0) << what;
    EXPECT_NE(why.find("not enabled and visible"), std::string::npos) << what << ": " << why;
  }
}

// A read-only box refuses typing and keeps its text under keys, while its
// key handler still sees them.
TEST(Controls, ReadOnlyEditRefusesTypingAndKeys) {
  Harness h;
  KeyForm f;
  f.showForm();
  std::string seen, why;
  f.Edit1.onKeyPress = [&](char& k) { seen += k; };
  ASSERT_TRUE(f.Edit1.userType("ab", why));
  f.Edit1.setReadOnly(true);
  EXPECT_FALSE(f.Edit1.userType("x", why));
  EXPECT_EQ(why, "Edit1 is read-only");
  f.userKeyPress('c');
  f.userKeyPress('\b');
  std::size_t caret = 0;
  char k = 'd';
  f.Edit1.userKeyAt(k, 0, 2, caret);
  EXPECT_EQ(f.Edit1.text(), "ab");
  EXPECT_EQ(seen, "c\bd");
  EXPECT_EQ(f.keys, "");  // the box took the keys; the window saw none
}

// Keys edit at the caret or over a selection, as the Qt box reports them.
TEST(Controls, EditKeysAtTheCaret) {
  struct Case {
    const char* text;
    char key;
    std::size_t from, to;
    const char* after;
    std::size_t caret;
  } cases[] = {
      {"abc", 'x', 3, 3, "abcx", 4}, {"abc", 'x', 1, 1, "axbc", 2}, {"abc", 'x', 0, 2, "xc", 1},
      {"abc", '\b', 1, 1, "bc", 0},  {"abc", '\b', 0, 0, "abc", 0}, {"abc", '\b', 1, 3, "a", 1},
      {"abc", '\r', 1, 1, "abc", 1},
  };
  for (const Case& c : cases) {
    Harness h;
    KeyForm f;
    f.showForm();
    std::string why;
    ASSERT_TRUE(f.Edit1.userType(c.text, why));
    char k = c.key;
    std::size_t caret = 99;
    f.Edit1.userKeyAt(k, c.from, c.to, caret);
    EXPECT_EQ(f.Edit1.text(), c.after) << c.text << " " << int(c.key) << " " << c.from << "-" << c.to;
    EXPECT_EQ(caret, c.caret) << c.text << " " << int(c.key) << " " << c.from << "-" << c.to;
  }
}

// A modal window covers every window shown before it opened; a window
// shown while it is open stays reachable, and the covered one is reachable
// again once the modal window closes.
TEST(Forms, AModalWindowCoversTheWindowsUnderIt) {
  Harness h;
  Reach main;
  ui::Form modal("Modal"), later("Later");
  ui::Button inLater(&later, "InLater");
  main.showForm();
  std::string why;
  bool laterClicked = false;
  inLater.onClick = [&] { laterClicked = true; };
  h.then([&] {
    EXPECT_FALSE(main.Button1.userClick(why));
    EXPECT_EQ(why, "window Reach is covered by the modal window Modal");
    EXPECT_FALSE(main.Edit1.userType("x", why));
    EXPECT_FALSE(main.N1.userClick(why));
    EXPECT_FALSE(main.Grid1.userSelect(1, false, why));
    later.showForm();
    EXPECT_TRUE(inLater.userClick(why)) << why;
    modal.close();
  });
  modal.showModal();
  EXPECT_TRUE(laterClicked);
  EXPECT_EQ(main.clicks, 0);
  EXPECT_TRUE(main.Button1.userClick(why)) << why;
  EXPECT_EQ(main.clicks, 1);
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
