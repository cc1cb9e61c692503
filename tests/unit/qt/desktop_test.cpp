// What the desktop sees of the Qt backend's windows: modal windows belong to
// the window they cover, title-bar boxes follow the form, a modal window
// opens with its first box focused, Qt's own texts are Russian, and every
// control kind has its adapter.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <filesystem>

#include "support.h"
#include "ui/qt/adapter.h"
#include "ui/qt/form_mirror.h"
#include "ui/qt/run.h"

namespace velmaro::testing {
namespace {

class DesktopWindows : public QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    ui::Application::instance().setBackend(&backend);
  }
  ui::qt::QtBackend backend;
};

// A password window as the journal and the roster manager have it: a label,
// then the masked box, then the button.
struct PasswordForm : ui::Form {
  ui::Label Label1{this, "Label1", "Введите пароль"_w};
  ui::Edit Edit1{this, "Edit1"};
  ui::Button Button1{this, "Button1", "Ok"};
  PasswordForm() : ui::Form("TForm2") {
    setClientSize(250, 100);
    Label1.setBounds(8, 8, 200, 13);
    Edit1.setBounds(8, 28, 150, 21);
    Edit1.setPasswordChar('*');
    Button1.setBounds(8, 60, 75, 25);
    Button1.onClick = [this] { close(); };
  }
};

TEST_F(DesktopWindows, ModalWindowBelongsToItsOwnerWithOnlyTheCloseBox) {
  ui::Form main("TForm1");
  main.setClientSize(400, 300);
  main.setBorderIcons(true, true);
  main.showForm();
  PasswordForm pass;
  QWidget *modalWin = nullptr, *typedInto = nullptr;
  QWindow* transientFor = nullptr;
  Qt::WindowFlags flags;
  Qt::WindowType type = Qt::Widget;
  bool wasModal = false;
  // The window opens from a tick and is looked at from the next one, which
  // comes while it waits.
  ui::Timer timer(&main, "Timer1", 10);
  int ticks = 0;
  timer.onTimer = [&] {
    if (++ticks == 1) {
      pass.showModal();
      return;
    }
    if (modalWin || !pass.visible()) return;
    timer.setEnabled(false);
    modalWin = backend.window(pass);
    flags = modalWin->windowFlags();
    type = modalWin->windowType();
    wasModal = modalWin->isModal();
    transientFor = modalWin->windowHandle() ? modalWin->windowHandle()->transientParent() : nullptr;
    typedInto = modalWin->focusWidget();
    pass.close();
  };
  ASSERT_TRUE(runFor(backend, [&] { return modalWin != nullptr && !pass.visible(); }));
  EXPECT_TRUE(wasModal);
  ASSERT_NE(transientFor, nullptr);
  EXPECT_EQ(transientFor, backend.window(main)->windowHandle());
  EXPECT_EQ(type, Qt::Dialog);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  // The main window keeps the boxes it asked for and belongs to nobody.
  QWidget* mainWin = backend.window(main);
  EXPECT_TRUE(mainWin->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(mainWin->windowHandle()->transientParent(), nullptr);
  // The password box had the keyboard focus as the window opened.
  EXPECT_EQ(pass.activeControl(), &pass.Edit1);
  EXPECT_EQ(typedInto, backend.widget(pass.Edit1));
}

TEST_F(DesktopWindows, ToolWindowFrame) {
  ui::Form main("TForm1");
  main.showForm();
  ui::Form tool("TForm10");
  tool.setBorderStyle(ui::BorderStyle::ToolWindow);
  tool.setBorderIcons(true, true);
  tool.showForm();
  const Qt::WindowFlags f = backend.window(tool)->windowFlags();
  EXPECT_EQ(backend.window(tool)->windowType(), Qt::Tool);
  EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
}

TEST_F(DesktopWindows, QtDialogsSpeakRussianWhereTheTranslationIsInstalled) {
  const bool installed = ui::qt::installQtTranslation();
  const auto qm = std::filesystem::path(QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString()) /
                  "qtbase_ru.qm";
  if (!std::filesystem::exists(qm)) {
    EXPECT_FALSE(installed);
    GTEST_SKIP() << "no Russian Qt translation at " << qm;
  }
  ASSERT_TRUE(installed);
  ui::Form main("TForm1");
  main.showForm();
  ui::OpenDialog dialog(&main, "OpenDialog1");
  QStringList buttons;
  ui::Timer timer(&main, "Timer1", 20);
  timer.onTimer = [&] {
    if (!dialog.isOpen()) {
      dialog.execute();
      return;
    }
    timer.setEnabled(false);
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = qobject_cast<QFileDialog*>(w);
      if (!d || !d->isVisible()) continue;
      for (QAbstractButton* b : d->findChild<QDialogButtonBox*>()->buttons()) buttons << b->text();
      d->reject();
    }
  };
  ASSERT_TRUE(runFor(backend, [&] { return !buttons.isEmpty() && !dialog.isOpen(); }));
  buttons.replaceInStrings(QStringLiteral("&"), QString());
  EXPECT_TRUE(buttons.contains(QString::fromUtf8("Открыть"))) << buttons.join(',').toStdString();
  EXPECT_TRUE(buttons.contains(QString::fromUtf8("Отмена"))) << buttons.join(',').toStdString();
}

// Every kind of control has its adapter; a kind without one is refused
// loudly rather than drawn as an empty area.
TEST_F(DesktopWindows, EveryControlKindHasItsAdapter) {
  SampleForm sample;
  std::function<void(const ui::Component&)> walk = [&](const ui::Component& parent) {
    for (const ui::Component* c : parent.children()) {
      if (auto* ctl = dynamic_cast<const ui::Control*>(c)) {
        EXPECT_NO_THROW(ui::qt::adapterFor(*ctl)) << c->name();
      }
      walk(*c);
    }
  };
  walk(sample);
  struct Odd : ui::Control {
    using ui::Control::Control;
    const char* kindName() const override { return "Odd"; }
  };
  ui::Form f("TOdd");
  Odd odd(&f, "Odd1");
  EXPECT_THROW(ui::qt::FormMirror(f, false), std::logic_error);
}

}  // namespace
}  // namespace velmaro::testing
