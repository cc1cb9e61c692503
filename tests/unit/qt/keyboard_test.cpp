// The keyboard in real widgets: the keys Qt delivers reach the model's
// rules (grid choice, default and cancel buttons, Escape, Tab order) and the
// Qt focus follows the model's.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "support.h"

namespace velmaro::testing {
namespace {

void press(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &e);
}

// A sign-in of sorts beside a main window: a grid of three rows, a box, a
// default and a cancel button, and a box that a panel covers.
struct Chooser : ui::Form {
  ui::StringGrid grid{this, "StringGrid1", 2, 4};
  ui::Edit password{this, "Edit4"};
  ui::Button ok{this, "Button3", "Ok"};
  ui::Button cancel{this, "Button2", "Отмена"_w};
  ui::Edit covered{this, "Edit1"};
  ui::Panel cover{this, "Panel1"};
  std::string log;
  Chooser() : ui::Form("TForm5") {
    setClientSize(400, 300);
    grid.setBounds(8, 8, 300, 120);
    password.setBounds(8, 140, 200, 21);
    ok.setBounds(220, 140, 75, 25);
    cancel.setBounds(300, 140, 75, 25);
    covered.setBounds(10, 210, 100, 21);
    cover.setBounds(0, 200, 400, 100);
    ok.setDefault(true);
    cancel.setCancel(true);
    for (int r = 1; r < 4; ++r) grid.setCell(1, r, std::to_string(r));
    grid.onDblClick = [this] { log += "row" + std::to_string(grid.row()) + " "; };
    ok.onClick = [this] { log += "ok "; };
    cancel.onClick = [this] {
      log += "cancel ";
      close();
    };
  }
};

class KeysOnScreen : public QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    ui::Application::instance().setBackend(&backend);
    main = std::make_unique<ui::Form>("TForm1");
    chooser = std::make_unique<Chooser>();
    main->showForm();
    chooser->showForm();
    win = backend.window(*chooser);
  }
  void TearDown() override {
    chooser.reset();
    main.reset();
    QtTest::TearDown();
  }
  // The widget Qt has focused in the chooser's window.
  QWidget* focused() const { return win->focusWidget(); }
  ui::qt::QtBackend backend;
  std::unique_ptr<ui::Form> main;
  std::unique_ptr<Chooser> chooser;
  QWidget* win = nullptr;
};

TEST_F(KeysOnScreen, GridIsChosenByEnterKeypadEnterAndSpace) {
  QWidget* grid = backend.widget(chooser->grid);
  ASSERT_EQ(chooser->activeControl(), &chooser->grid);  // the first of the window's order
  EXPECT_EQ(focused(), grid);
  press(grid, Qt::Key_Down, "");
  press(grid, Qt::Key_Return, "\r");
  press(grid, Qt::Key_Down, "");
  press(grid, Qt::Key_Enter, "\r", Qt::KeypadModifier);
  press(grid, Qt::Key_Home, "");
  press(grid, Qt::Key_Space, " ");
  EXPECT_EQ(chooser->log, "row2 row3 row1 ");
}

TEST_F(KeysOnScreen, EnterInABoxIsTheDefaultButtonAndEscapeTheCancel) {
  chooser->password.setFocus();
  QWidget* box = backend.widget(chooser->password);
  EXPECT_EQ(focused(), box);
  EXPECT_TRUE(static_cast<QPushButton*>(backend.widget(chooser->ok))->isDefault());
  press(box, Qt::Key_A, "a");
  press(box, Qt::Key_Return, "\r");
  EXPECT_EQ(chooser->password.text(), "a");
  EXPECT_EQ(chooser->log, "ok ");
  press(box, Qt::Key_Escape, "\x1b");
  EXPECT_EQ(chooser->log, "ok cancel ");
  EXPECT_FALSE(win->isVisible());
}

TEST_F(KeysOnScreen, EscapeWithoutACancelButtonClosesTheWindowNotTheMainOne) {
  chooser->cancel.setCancel(false);
  press(backend.widget(chooser->grid), Qt::Key_Escape, "\x1b");
  EXPECT_EQ(chooser->log, "");
  EXPECT_FALSE(win->isVisible());
  QWidget* mainWindow = backend.window(*main);
  press(mainWindow, Qt::Key_Escape, "\x1b");
  EXPECT_TRUE(mainWindow->isVisible());
}

// Tab goes in reading order and never onto the box under the panel; Qt's
// focus follows the model's.
TEST_F(KeysOnScreen, TabFollowsTheWindowsOrderAndSkipsWhatIsCovered) {
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    press(focused(), Qt::Key_Tab, "\t");
    seen.push_back(chooser->activeControl()->name());
    EXPECT_EQ(focused(), backend.widget(*chooser->activeControl())) << seen.back();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Edit4", "Button3", "Button2", "StringGrid1", "Edit4"}));
  press(focused(), Qt::Key_Backtab, "", Qt::ShiftModifier);
  EXPECT_EQ(chooser->activeControl(), &chooser->grid);
  EXPECT_EQ(focused(), backend.widget(chooser->grid));
}

}  // namespace
}  // namespace velmaro::testing
