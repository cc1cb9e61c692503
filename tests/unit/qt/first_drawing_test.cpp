// Windows are built late: a form's widgets when the form is first shown,
// and inside a shown window the controls its first drawing does not show
// (hidden, or under a panel) right after that drawing. However late, every
// widget shows its control as the model holds it then.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "support.h"
#include "ui/qt/convert.h"

namespace velmaro::testing {
namespace {

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// Declaration order is stacking and Tab order: Label1 lies under Panel1,
// Edit2 is hidden, Edit1 and Edit3 are in view, and so is Edit4 under a
// label with a colour of its own (a label takes the size of its text).
struct LayeredForm : ui::Form {
  ui::Edit first{this, "Edit1"};
  ui::Label under{this, "Label1", "Вопрос"_w};
  ui::Edit hidden{this, "Edit2"};
  ui::Memo memo{this, "Memo1"};
  ui::Panel panel{this, "Panel1"};
  ui::Button button{&panel, "Button1", "Начать"_w};
  ui::Edit last{this, "Edit3"};
  ui::Edit shaded{this, "Edit4"};
  ui::Label cover{this, "Label2", "Тень"_w};

  LayeredForm() : ui::Form("TForm2") {
    setCaption("Окно"_w);
    setClientSize(400, 300);
    first.setBounds(10, 10, 100, 21);
    under.setBounds(20, 60, 120, 16);
    hidden.setBounds(150, 10, 100, 21);
    hidden.hide();
    memo.setBounds(30, 90, 150, 50);
    panel.setBounds(10, 50, 300, 200);
    panel.setColor(ui::Color::rgb(99, 138, 165));
    button.setBounds(200, 160, 80, 25);
    last.setBounds(320, 10, 70, 21);
    shaded.setBounds(330, 100, 40, 20);
    cover.setBounds(320, 90, 70, 60);
    cover.setColor(ui::Color::rgb(200, 30, 40));
  }
};

class FirstDrawings : public QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    ui::Application::instance().setBackend(&backend);
    form = std::make_unique<LayeredForm>();
  }
  void TearDown() override {
    form.reset();
    QtTest::TearDown();
  }
  // Looks a widget up without asking the backend (asking builds it).
  template <class W>
  W* built(const char* name) {
    return backend.window(*form)->findChild<W*>(QString::fromLatin1(name));
  }
  ui::qt::QtBackend backend;
  std::unique_ptr<LayeredForm> form;
};

// Changes made while the form was hidden are all in its widgets when it is
// shown at last, waiting controls included.
TEST_F(FirstDrawings, ChangesWhileHiddenShowWhenTheWindowIsBuilt) {
  EXPECT_EQ(backend.widget(form->first), nullptr);  // no window before it is shown
  form->setCaption("Иванов"_w);
  form->first.setText("ответ"_w);
  form->first.setEnabled(false);
  form->first.setBounds(12, 14, 90, 23);
  form->under.setCaption("Вопрос 7"_w);
  form->hidden.setText("скрыто"_w);
  form->memo.setLines({"Первая"_w, "Вторая"_w});
  form->button.setCaption("Дальше"_w);
  form->button.setEnabled(false);
  form->showForm();
  QWidget* win = backend.window(*form);
  ASSERT_TRUE(runFor(backend, [&] { return built<QLabel>("Label1") != nullptr; }));

  EXPECT_EQ(win->windowTitle(), q("Иванов"));
  auto* first = built<QLineEdit>("Edit1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text(), q("ответ"));
  EXPECT_FALSE(first->isEnabled());
  EXPECT_EQ(first->geometry(), QRect(12, 14, 90, 23));
  auto* label = built<QLabel>("Label1");
  EXPECT_EQ(label->text(), q("Вопрос 7"));
  EXPECT_EQ(label->pos(), QPoint(20, 60));
  auto* hidden = built<QLineEdit>("Edit2");
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->text(), q("скрыто"));
  EXPECT_FALSE(hidden->isVisible());
  auto* memo = built<QPlainTextEdit>("Memo1");
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->toPlainText(), q("Первая\nВторая"));
  auto* button = built<QPushButton>("Button1");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), q("Дальше"));
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(button->parentWidget(), built<QWidget>("Panel1"));
}

// The first drawing has only what it shows; the rest follows at once,
// under the panel as before and in the Tab order of the form.
TEST_F(FirstDrawings, UnseenControlsFollowTheFirstDrawing) {
  form->showForm();
  QWidget* win = backend.window(*form);
  EXPECT_NE(built<QLineEdit>("Edit1"), nullptr);
  EXPECT_NE(built<QLineEdit>("Edit3"), nullptr);
  EXPECT_NE(built<QWidget>("Panel1"), nullptr);
  EXPECT_NE(built<QPushButton>("Button1"), nullptr);
  EXPECT_NE(built<QLineEdit>("Edit4"), nullptr);
  EXPECT_EQ(built<QLabel>("Label1"), nullptr);
  EXPECT_EQ(built<QLineEdit>("Edit2"), nullptr);
  EXPECT_EQ(built<QPlainTextEdit>("Memo1"), nullptr);

  ASSERT_TRUE(runFor(backend, [&] { return built<QLabel>("Label1") != nullptr; }));
  ASSERT_NE(built<QLineEdit>("Edit2"), nullptr);
  ASSERT_NE(built<QPlainTextEdit>("Memo1"), nullptr);
  QWidget* client = built<QWidget>("Panel1")->parentWidget();
  EXPECT_EQ(client->childAt(30, 65), built<QWidget>("Panel1"));
  EXPECT_EQ(client->childAt(50, 100), built<QWidget>("Panel1"));
  EXPECT_EQ(built<QLabel>("Label1")->text(), q("Вопрос"));

  // Tab goes Edit1, Edit2 (once shown), Edit3, Edit4, as the form made them.
  form->hidden.show();
  ASSERT_TRUE(runFor(backend, [&] { return built<QLineEdit>("Edit2")->isVisible(); }));
  QWidget* w = built<QLineEdit>("Edit1");
  std::vector<QString> order;
  for (int i = 0; i < 50 && order.size() < 3; ++i) {
    w = w->nextInFocusChain();
    if (qobject_cast<QLineEdit*>(w)) order.push_back(w->objectName());
  }
  EXPECT_EQ(order, (std::vector<QString>{"Edit2", "Edit3", "Edit4"}));
  EXPECT_TRUE(win->isVisible());
}

// What looks at a waiting control or may bring one into view gets it built
// at once; other changes to a waiting control show when it is built.
TEST_F(FirstDrawings, WaitingControlsFollowWhatHappensToThem) {
  struct Case {
    const char* what;
    std::function<void()> act;
    bool atOnce;  // built before the event loop has drawn anything
    std::function<bool()> seen;
  };
  const Case cases[] = {
      {"asked for", [&] { EXPECT_NE(backend.widget(form->under), nullptr); }, true,
       [&] { return built<QLabel>("Label1") != nullptr; }},
      {"panel hidden", [&] { form->panel.hide(); }, true,
       [&] {
         auto* l = built<QLabel>("Label1");
         return l && l->isVisible() && l->text() == q("Вопрос");
       }},
      {"shown", [&] { form->hidden.show(); }, true,
       [&] {
         auto* e = built<QLineEdit>("Edit2");
         return e && e->isVisible() && e->geometry() == QRect(150, 10, 100, 21);
       }},
      {"focused", [&] { form->memo.setFocus(); }, true,
       [&] {
         auto* m = built<QPlainTextEdit>("Memo1");
         return m && backend.window(*form)->focusWidget() == m;
       }},
      {"caption", [&] { form->under.setCaption("Вопрос 9"_w); }, false,
       [&] {
         auto* l = built<QLabel>("Label1");
         return l && l->text() == q("Вопрос 9") && !l->isEnabled();
       }},
  };
  for (const Case& c : cases) {
    form = std::make_unique<LayeredForm>();
    form->showForm();
    ASSERT_EQ(built<QLabel>("Label1"), nullptr) << c.what;
    if (!c.atOnce) form->under.setEnabled(false);
    c.act();
    EXPECT_EQ(built<QLabel>("Label1") != nullptr, c.atOnce) << c.what;
    EXPECT_TRUE(runFor(backend, c.seen, 2000)) << c.what;
  }
}

}  // namespace
}  // namespace velmaro::testing
