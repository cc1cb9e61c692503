#pragma once
// Helpers of the Qt backend's tests: one Qt application for the process (off
// screen, whatever the desktop), a clean window layer per test, a sample
// form with one control of each kind, and bounded waits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "common/cp1251.h"
#include "ui/application.h"
#include "ui/qt/qt_backend.h"
#include "ui/ui.h"

namespace velmaro::testing {

using namespace velmaro::literals;

inline QApplication& qtApp() {
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velmaro-qt-tests";
    static char* argv[] = {name, nullptr};
    auto* a = new QApplication(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    // What Qt keeps between runs (the file dialog's columns and folders)
    // goes to a folder of this process, not to the user's settings.
    static QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    return a;
  }();
  return *app;
}

// Each test starts with no forms and no backend and leaves none behind.
class QtTest : public ::testing::Test {
 protected:
  QtTest() { qtApp(); }
  void SetUp() override {
    qtApp();
    ui::Application::instance().reset();
  }
  void TearDown() override { ui::Application::instance().reset(); }
};

// Runs the backend's loop until `done` or until `ms` have passed; true when
// `done` came first.
inline bool runFor(ui::qt::QtBackend& backend, const std::function<bool()>& done, int ms = 3000) {
  bool late = false;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [&] { late = true; });
  deadline.start(ms);
  backend.runUntil([&] { return late || done(); });
  return done();
}

// A form with one control of each kind in known places and colours.
struct SampleForm : ui::Form {
  static constexpr ui::Color back = ui::Color::rgb(99, 138, 165);
  static constexpr ui::Color red = ui::Color::rgb(200, 30, 40);
  static constexpr ui::Color green = ui::Color::rgb(20, 160, 60);
  static constexpr ui::Color hiddenColor = ui::Color::rgb(250, 0, 250);
  static constexpr ui::Color bar = ui::Color::rgb(145, 238, 156);
  static constexpr ui::Color fixedYellow = ui::Color::rgb(255, 255, 157);
  static constexpr ui::Color blue = ui::Color::rgb(0, 0, 255);

  ui::Panel panel{this, "Panel1"};
  ui::Panel over{this, "Panel2"};  // overlaps Panel1, created later: on top
  ui::Panel hidden{this, "Panel3"};
  ui::Button button{this, "Button5", "Начать тест"_w};
  ui::Label label{this, "Label2", "Вопрос 1"_w};
  ui::Edit edit{this, "Edit1"};
  ui::CheckBox check{this, "CheckBox1", "Подсказки"_w};
  ui::Memo memo{this, "Memo1"};
  ui::StringGrid grid{this, "StringGrid1", 3, 4};
  ui::Gauge gauge{this, "Gauge1"};
  ui::Image image{this, "Image1"};
  ui::BitBtn choose{this, "BitBtn1", "Выбрать"_w};
  ui::MainMenu menu{this, "MainMenu1"};
  ui::MenuItem file{&menu, "N1", "Файл"_w};
  ui::MenuItem open{&file, "N2", "Открыть"_w};
  ui::MenuItem sep{&file, "N3", "-"};
  ui::MenuItem quit{&file, "N4", "Выход"_w};
  ui::MenuItem help{&menu, "N5", "Помощь"_w};

  SampleForm() : ui::Form("TForm1") {
    setCaption("Тест тренажер"_w);
    setClientSize(480, 320);
    setColor(back);
    panel.setBounds(10, 10, 100, 60);
    panel.setColor(red);
    panel.setBevel(false);
    over.setBounds(80, 40, 60, 50);
    over.setColor(green);
    over.setBevel(false);
    hidden.setBounds(300, 250, 60, 40);
    hidden.setColor(hiddenColor);
    hidden.hide();
    button.setBounds(160, 10, 100, 25);
    label.setBounds(160, 45, 60, 13);
    label.setFont({"MS Sans Serif", -16, ui::Color::rgb(255, 0, 0), true});
    edit.setBounds(160, 70, 121, 21);
    edit.setText("ответ"_w);
    check.setBounds(300, 10, 150, 17);
    memo.setBounds(300, 40, 170, 60);
    memo.setLines({"Первая строка"_w, "Вторая"_w});
    grid.setBounds(10, 110, 260, 100);
    grid.setFixedCols(0);
    grid.setDefaultRowHeight(20);
    grid.setColWidth(0, 40);
    grid.setColWidth(1, 120);
    grid.setColWidth(2, 80);
    grid.setFixedColor(fixedYellow);
    grid.setRowSelect(true);
    grid.setCell(1, 0, "Группа"_w);
    grid.setCell(1, 1, "9А"_w);
    grid.setCell(1, 2, "9Б"_w);
    gauge.setBounds(10, 230, 200, 12);
    gauge.setForeColor(bar);
    gauge.setProgress(25);
    image.setBounds(290, 120, 100, 100);
    image.setPicture(ui::Picture(50, 50, blue));
    image.setStretch(true);
    choose.setBounds(380, 250, 90, 25);
    ui::Picture glyph(16, 16, ui::colors::white);  // white: the see-through colour
    glyph.fillEllipse(2, 2, 14, 14, red);
    choose.setGlyph(glyph);
    memo.setScrollBars(ui::ScrollBars::Vertical);
  }
};

}  // namespace velmaro::testing
