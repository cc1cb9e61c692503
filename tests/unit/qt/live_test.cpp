// Windows of the Qt backend: built from the form, kept in step with it, and
// what a person does with them reaches the model's handlers.
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "support.h"
#include "ui/qt/convert.h"

namespace velmaro::testing {
namespace {

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

void press(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &e);
}

void mouse(QWidget* w, QEvent::Type type, QPoint at) {
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

class LiveWindows : public QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    ui::Application::instance().setBackend(&backend);
    form = std::make_unique<SampleForm>();
    form->showForm();
    win = backend.window(*form);
  }
  void TearDown() override {
    form.reset();
    QtTest::TearDown();
  }
  template <class W>
  W* widget(const ui::Component& c) {
    auto* w = dynamic_cast<W*>(backend.widget(c));
    EXPECT_NE(w, nullptr) << c.name();
    return w;
  }
  ui::qt::QtBackend backend;
  std::unique_ptr<SampleForm> form;
  QWidget* win = nullptr;
};

TEST_F(LiveWindows, WindowIsTheForm) {
  EXPECT_TRUE(win->isVisible());
  EXPECT_EQ(win->windowTitle(), q("Тест тренажер"));
  // Fixed size: the client area and the menu bar above it.
  EXPECT_EQ(win->minimumSize(), win->maximumSize());
  EXPECT_EQ(win->width(), 480);
  EXPECT_GT(win->height(), 320);
  EXPECT_FALSE(win->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(win->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(win->windowFlags() & Qt::WindowCloseButtonHint);

  auto* b = widget<QPushButton>(form->button);
  EXPECT_EQ(b->objectName(), "Button5");
  EXPECT_EQ(b->accessibleName(), q("Начать тест"));
  EXPECT_EQ(b->geometry(), QRect(160, 10, 100, 25));
  EXPECT_EQ(b->font().family(), "Liberation Sans");
  EXPECT_EQ(b->font().pixelSize(), 11);
  EXPECT_EQ(widget<QLabel>(form->label)->font().pixelSize(), 16);
  EXPECT_TRUE(widget<QLabel>(form->label)->font().bold());
  EXPECT_FALSE(backend.widget(form->hidden)->isVisible());
  // Creation order is the stacking order: Panel2 over Panel1.
  EXPECT_EQ(backend.widget(form->panel)->parentWidget()->childAt(90, 50), backend.widget(form->over));
}

TEST_F(LiveWindows, WidgetsFollowPropertyChanges) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> seen;
  };
  auto* menuOpen = win->findChild<QAction*>("N2");
  auto* menuQuit = win->findChild<QAction*>("N4");
  ASSERT_TRUE(menuOpen && menuQuit);
  const Case cases[] = {
      {"caption", [&] { form->button.setCaption("Продолжить"_w); },
       [&] { return widget<QPushButton>(form->button)->text() == q("Продолжить"); }},
      {"enabled", [&] { form->button.setEnabled(false); },
       [&] { return !backend.widget(form->button)->isEnabled(); }},
      {"visible", [&] { form->panel.hide(); }, [&] { return !backend.widget(form->panel)->isVisible(); }},
      {"shown again", [&] { form->hidden.show(); },
       [&] { return backend.widget(form->hidden)->isVisible(); }},
      {"edit text", [&] { form->edit.setText("Иванов"_w); },
       [&] { return widget<QLineEdit>(form->edit)->text() == q("Иванов"); }},
      {"password", [&] { form->edit.setPasswordChar('*'); },
       [&] { return widget<QLineEdit>(form->edit)->echoMode() == QLineEdit::Password; }},
      {"geometry", [&] { form->gauge.setBounds(17, 270, 300, 9); },
       [&] { return backend.widget(form->gauge)->geometry() == QRect(17, 270, 300, 9); }},
      {"memo line", [&] { form->memo.addLine("Третья"_w); },
       [&] {
         return widget<QPlainTextEdit>(form->memo)->toPlainText() == q("Первая строка\nВторая\nТретья");
       }},
      // The header row is the view's header; the model holds the rows below it.
      {"grid cell", [&] { form->grid.setCell(2, 3, "5"_w); },
       [&] { return widget<QTableView>(form->grid)->model()->index(2, 2).data() == "5"; }},
      {"grid header", [&] { form->grid.setCell(1, 0, "Имя"_w); },
       [&] { return widget<QTableView>(form->grid)->model()->headerData(1, Qt::Horizontal) == q("Имя"); }},
      {"grid rows", [&] { form->grid.setRowCount(10); },
       [&] { return widget<QTableView>(form->grid)->model()->rowCount() == 9; }},
      {"check", [&] { form->check.setChecked(true); },
       [&] { return widget<QCheckBox>(form->check)->isChecked(); }},
      {"hint", [&] { form->button.setHint("дальше"_w); },
       [&] { return backend.widget(form->button)->toolTip() == q("дальше"); }},
      {"label caption", [&] { form->label.setCaption("Вопрос 12"_w); },
       [&] { return widget<QLabel>(form->label)->text() == q("Вопрос 12"); }},
      {"menu enabled", [&] { form->open.setEnabled(false); }, [&] { return !menuOpen->isEnabled(); }},
      {"menu caption", [&] { form->quit.setCaption("Закрыть"_w); },
       [&] { return menuQuit->text() == q("Закрыть"); }},
      {"menu visible", [&] { form->help.setVisible(false); },
       [&] { return !win->findChild<QAction*>("N5")->isVisible(); }},
      {"form caption", [&] { form->setCaption("Иванов Иван"_w); },
       [&] { return win->windowTitle() == q("Иванов Иван"); }},
      {"form hidden", [&] { form->hide(); }, [&] { return !win->isVisible(); }},
  };
  // Grid changes are shown at the end of the turn of the event loop.
  for (const Case& c : cases) {
    c.change();
    EXPECT_TRUE(runFor(backend, c.seen, 2000)) << c.what;
  }
}

// What the program draws on the form shows in the window pixel for pixel,
// follows every redraw, stays under the controls, and takes no clicks away
// from the form.
TEST_F(LiveWindows, DrawingOnTheFormShowsUnderTheControls) {
  QWidget* client = backend.widget(form->panel)->parentWidget();
  auto shown = [&](int x, int y) {
    const QColor c = client->grab().toImage().pixelColor(x, y);
    return ui::Color::rgb(c.red(), c.green(), c.blue()).hex();
  };
  const ui::Color lit = ui::Color::rgb(0, 255, 0), dark = ui::Color::rgb(0, 100, 0);
  for (ui::Color fill : {lit, dark}) {
    form->canvasEllipse(420, 282, 438, 299, fill);
    form->canvasEllipse(20, 20, 60, 60, fill);  // under Panel1
    const QImage img = client->grab().toImage();
    int dot = 0;
    for (int y = 278; y < 304; ++y)
      for (int x = 416; x < 442; ++x) {
        const QColor c = img.pixelColor(x, y);
        const ui::Color seen = ui::Color::rgb(c.red(), c.green(), c.blue());
        ASSERT_EQ(seen.hex(), form->canvas().pixel(x, y).hex()) << x << "," << y;
        if (seen == fill) ++dot;
      }
    EXPECT_GT(dot, 150) << fill.hex();
    EXPECT_EQ(shown(429, 290), fill.hex());
    EXPECT_EQ(shown(30, 30), SampleForm::red.hex());
  }
  EXPECT_EQ(shown(470, 310), SampleForm::back.hex());
  EXPECT_EQ(client->childAt(429, 290), nullptr);
  EXPECT_EQ(client->childAt(30, 30), backend.widget(form->panel));
}

// The window's place and the form's place are one: the program moves the
// shown window, and a window moved by the window manager or a person tells
// the program where it now is (other windows are placed by it).
TEST_F(LiveWindows, WindowAndFormShareTheirPlace) {
  form->setBounds(140, 90, form->width(), form->height());
  EXPECT_EQ(win->pos(), QPoint(140, 90));
  win->move(230, 170);
  QApplication::processEvents();
  EXPECT_EQ(form->left(), 230);
  EXPECT_EQ(form->top(), 170);
  EXPECT_EQ(form->width(), 480);  // the client area keeps its size
  EXPECT_EQ(form->height(), 320);
}

TEST_F(LiveWindows, ClicksReachTheHandlers) {
  int clicks = 0, checks = 0, menu = 0, memo = 0, gridClicks = 0, gridDouble = 0;
  form->button.onClick = [&] { ++clicks; };
  form->check.onClick = [&] { ++checks; };
  form->open.onClick = [&] { ++menu; };
  form->memo.onClick = [&] { ++memo; };
  form->grid.onClick = [&] { ++gridClicks; };
  form->grid.onDblClick = [&] { ++gridDouble; };

  widget<QPushButton>(form->button)->click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form->activeControl(), &form->button);

  widget<QCheckBox>(form->check)->click();
  EXPECT_TRUE(form->check.checked());
  EXPECT_EQ(checks, 1);

  win->findChild<QAction*>("N2")->trigger();
  EXPECT_EQ(menu, 1);

  QWidget* vp = widget<QPlainTextEdit>(form->memo)->viewport();
  mouse(vp, QEvent::MouseButtonPress, {10, 10});
  mouse(vp, QEvent::MouseButtonRelease, {10, 10});
  EXPECT_EQ(memo, 1);

  // Rows are 21 pixels apart (20 and the grid line); the header row stands
  // above the scrolling rows, so grid row 2 is the second of them.
  auto* view = widget<QTableView>(form->grid);
  QWidget* cells = view->viewport();
  const QPoint row2(50, view->rowViewportPosition(1) + 5);
  mouse(cells, QEvent::MouseButtonPress, row2);
  mouse(cells, QEvent::MouseButtonRelease, row2);
  EXPECT_EQ(form->grid.row(), 2);
  EXPECT_EQ(gridClicks, 1);
  // A double click is a press, then the double-click press: one click each.
  mouse(cells, QEvent::MouseButtonDblClick, row2);
  EXPECT_EQ(gridDouble, 1);
  EXPECT_EQ(gridClicks, 1);
  // The header row is no choice.
  QWidget* header = view->horizontalHeader();
  mouse(header, QEvent::MouseButtonPress, {50, 5});
  mouse(header, QEvent::MouseButtonRelease, {50, 5});
  EXPECT_EQ(form->grid.row(), 2);
  EXPECT_EQ(gridClicks, 1);
}

TEST_F(LiveWindows, KeysGoWhereTheFormSends) {
  std::string formKeys, gridKeys;
  int clicks = 0;
  form->onKeyPress = [&](char& k) { formKeys += k; };
  form->grid.onKeyPress = [&](char& k) { gridKeys += k; };
  form->button.onClick = [&] {
    ++clicks;
    form->button.setEnabled(false);  // gives up the focus
  };

  // No control has the focus: the form gets the key.
  press(win, Qt::Key_1, "1");
  EXPECT_EQ(formKeys, "1");

  // Enter on the focused button presses it; disabled, it leaves the focus
  // with nobody and the next key reaches the form.
  form->button.setFocus();
  press(backend.widget(form->button), Qt::Key_Return, "\r");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form->activeControl(), nullptr);
  press(win, Qt::Key_2, "2");
  EXPECT_EQ(formKeys, "12");

  // The grid: Enter to its handler, arrows move the selected row.
  QWidget* grid = backend.widget(form->grid);
  form->grid.setFocus();
  press(grid, Qt::Key_Return, "\r");
  EXPECT_EQ(gridKeys, "\r");
  press(grid, Qt::Key_Down, "");
  EXPECT_EQ(form->grid.row(), 2);
  press(grid, Qt::Key_Up, "");
  press(grid, Qt::Key_Up, "");
  EXPECT_EQ(form->grid.row(), 1);  // not into the header
  EXPECT_EQ(formKeys, "12");
}

TEST_F(LiveWindows, TypingInAnEditBox) {
  int changes = 0;
  form->edit.onChange = [&] { ++changes; };
  form->edit.onKeyPress = [](char& k) {
    if (k == '!') k = 0;  // the handler swallows it
  };
  auto* le = widget<QLineEdit>(form->edit);
  form->edit.setFocus();
  le->setCursorPosition(le->text().size());
  press(le, Qt::Key_unknown, q("б"));
  EXPECT_EQ(form->edit.text(), "ответб"_w);
  press(le, Qt::Key_Backspace, "\b");
  EXPECT_EQ(form->edit.text(), "ответ"_w);
  press(le, Qt::Key_Exclam, "!");
  EXPECT_EQ(form->edit.text(), "ответ"_w);
  // Inside the text the box edits at the cursor.
  le->setCursorPosition(0);
  press(le, Qt::Key_unknown, q("м"));
  EXPECT_EQ(form->edit.text(), "мответ"_w);
  EXPECT_EQ(le->text(), q("мответ"));
  EXPECT_EQ(changes, 3);
  // Pasting (or any other edit Qt does itself) is typing too.
  le->selectAll();
  le->insert(q("Петров"));
  EXPECT_EQ(form->edit.text(), "Петров"_w);
  // A pasted line break or tab is dropped, in the model and on screen.
  le->selectAll();
  le->insert(q("Сидоров\n7А\t"));
  EXPECT_EQ(form->edit.text(), "Сидоров7А"_w);
  EXPECT_EQ(le->text(), q("Сидоров7А"));
  le->insert(q("\r\n"));
  EXPECT_EQ(form->edit.text(), "Сидоров7А"_w);
  EXPECT_EQ(le->text(), q("Сидоров7А"));
}

TEST_F(LiveWindows, CloseBoxClosesThroughTheForm) {
  bool allow = false;
  int closes = 0;
  form->onCloseQuery = [&](bool& can) { can = allow; };
  form->onClose = [&] { ++closes; };
  win->close();
  EXPECT_TRUE(win->isVisible());
  EXPECT_EQ(closes, 0);
  allow = true;
  win->close();
  EXPECT_FALSE(win->isVisible());
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(ui::Application::instance().terminated());  // the main form
}

}  // namespace
}  // namespace velmaro::testing
