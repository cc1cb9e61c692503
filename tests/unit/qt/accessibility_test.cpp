// What the Qt backend tells screen readers: window roles, the names boxes
// take from their labels, descriptions, the grid's current row, and the
// changes that are not announced.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "support.h"
#include "ui/qt/accessibility.h"

namespace velmaro::testing {
namespace {

// One form holding a case for each test: a box with a label tied to it, a box without one, a
// button with a description, a grid and a quiet label. The name is a parameter because one test
// builds both a main and a modal window from it.
struct Boxes : ui::Form {
  ui::Label caption{this, "Label4", "Введите индивидуальный пароль"_w};
  ui::Edit password{this, "Edit4"};
  ui::Edit unnamed{this, "Edit3"};
  ui::Button answer{this, "Button2", "2"};
  ui::StringGrid grid{this, "StringGrid1", 2, 5};
  ui::Label clock{this, "Label5", "__"};
  explicit Boxes(const char* name) : ui::Form(name) {
    caption.setBounds(8, 8, 250, 13);
    password.setBounds(8, 24, 200, 21);
    unnamed.setBounds(8, 50, 200, 21);
    answer.setBounds(8, 80, 49, 25);
    grid.setBounds(8, 110, 200, 100);
    clock.setBounds(8, 220, 100, 13);
    // This link is what gives the password box its accessible name; Edit3 gets no such label, so
    // its name is expected to stay empty.
    caption.setFocusControl(&password);
    answer.setAccessibleDescription("Москва"_w);
    clock.setQuiet(true);
  }
};

class ScreenReaders : public QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    ui::Application::instance().setBackend(&backend);
  }
  // A new fixture, and so a new backend, serves each test. The tests keep their forms as locals,
  // which are destroyed before it.
  ui::qt::QtBackend backend;
};

// The widget must exist and have an accessible interface, since the result is used unchecked.
QAccessible::Role roleOf(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->role(); }

TEST_F(ScreenReaders, BoxesAreNamedByTheirLabelsAndButtonsDescribed) {
  Boxes f("TForm5");
  f.showForm();
  auto* box = static_cast<QLineEdit*>(backend.widget(f.password));
  auto* label = static_cast<QLabel*>(backend.widget(f.caption));
  EXPECT_EQ(label->buddy(), box);
  EXPECT_EQ(box->accessibleName(), QString::fromUtf8("Введите индивидуальный пароль"));
  // Each relation pairs an interface with its kind. The size is asserted first because front() on
  // an empty list is undefined.
  const auto relations = QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label);
  ASSERT_EQ(relations.size(), 1);
  EXPECT_EQ(relations.front().first->object(), label);
  // The label's caption changes: so does the box's name. A box's own text
  // never names it.
  f.caption.setCaption("Неверный пароль повторите ввод"_w);
  // The pointer taken before the change is read again, so the new name has to reach the existing
  // widget.
  EXPECT_EQ(box->accessibleName(), QString::fromUtf8("Неверный пароль повторите ввод"));
  f.unnamed.setText("Иванов"_w);
  EXPECT_EQ(backend.widget(f.unnamed)->accessibleName(), QString());
  EXPECT_EQ(backend.widget(f.answer)->accessibleName(), "2");
  EXPECT_EQ(backend.widget(f.answer)->accessibleDescription(), QString::fromUtf8("Москва"));
}

TEST_F(ScreenReaders, TheGridsCurrentRowIsTheHighlightedOne) {
  Boxes f("TForm5");
  f.showForm();
  f.grid.setFocus();
  auto* view = static_cast<QTableView*>(backend.widget(f.grid));
  // Model row 0 is the first row below the header. The wait lets the view catch up before the keys
  // move it from 0 to 2.
  ASSERT_TRUE(runFor(backend, [&] { return view->currentIndex().row() == 0; }));
  f.userMoveKey(ui::MoveKey::Down);
  f.userMoveKey(ui::MoveKey::Down);
  EXPECT_TRUE(runFor(backend, [&] { return view->currentIndex().row() == 2; }));
}

TEST_F(ScreenReaders, MainWindowsAreFramesModalOnesDialogs) {
  Boxes main("TForm1");
  Boxes dialog("TForm4");
  main.showForm();
  QWidget* mainWindow = backend.window(main);
  EXPECT_EQ(roleOf(mainWindow), QAccessible::Window);
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(mainWindow)->state().modal);
  QAccessible::Role seen = QAccessible::NoRole;
  bool modal = false;
  // showModal() returns once the form is closed, so the look at the window is queued beforehand
  // and runs inside the modal wait. Role and state are copied out before close(), which also lets
  // the test go on.
  QTimer::singleShot(0, [&] {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(backend.window(dialog));
    seen = i->role();
    modal = i->state().modal;
    dialog.close();
  });
  dialog.showModal();
  EXPECT_EQ(seen, QAccessible::Dialog);
  EXPECT_TRUE(modal);
}

TEST_F(ScreenReaders, QuietControlsChangesAreNotAnnounced) {
  Boxes f("TForm1");
  f.showForm();
  // These events are built by hand and handed to announced() directly. The same name change is
  // refused for the quiet label and let through for the ordinary one, while showing the quiet
  // label is still announced.
  QAccessibleEvent clockChange(backend.widget(f.clock), QAccessible::NameChanged);
  QAccessibleEvent boxChange(backend.widget(f.caption), QAccessible::NameChanged);
  QAccessibleEvent clockShown(backend.widget(f.clock), QAccessible::ObjectShow);
  EXPECT_FALSE(ui::qt::announced(clockChange));
  EXPECT_TRUE(ui::qt::announced(boxChange));
  EXPECT_TRUE(ui::qt::announced(clockShown));
}

}  // namespace
}  // namespace velmaro::testing
