#pragma once
// The Monitor: control of the test in use. The administrator opens a test
// file and sees its header and whole content in plain text, may change its
// thresholds and time limit, switches the hints, and deletes the reports of
// the report folder. Created once at start, shown and hidden afterwards; it
// keeps its boxes and log between openings.
#include <functional>
#include <string>

#include "trainer/pump.h"
#include "ui/ui.h"

namespace trainer {

struct State;

class MonitorWindow : public ui::Form {
 public:
  explicit MonitorWindow(State& state);

  ui::Label Label1{this, "Label1"};
  ui::Edit Edit1{this, "Edit1"};
  ui::Label Label2{this, "Label2"};
  ui::Edit Edit2{this, "Edit2"};
  ui::Label Label3{this, "Label3"};
  ui::Edit Edit3{this, "Edit3"};
  ui::Label Label4{this, "Label4"};
  ui::Edit Edit4{this, "Edit4"};
  ui::Label Label5{this, "Label5"};
  ui::Edit Edit5{this, "Edit5"};
  ui::Label Label7{this, "Label7"};
  ui::Label Label6{this, "Label6"};
  ui::Button Button1{this, "Button1"};
  ui::Button Button2{this, "Button2"};
  ui::CheckBox CheckBox1{this, "CheckBox1"};
  ui::Button Button3{this, "Button3"};
  ui::CheckBox CheckBox2{this, "CheckBox2"};
  ui::Button Button4{this, "Button4"};
  ui::Memo Memo1{this, "Memo1"};

  // Events, connected by the program.
  // Requests an action of the deferred-action pump.
  std::function<void(PumpAction action, int interval)> onPumpRequest;
  // "Изменить" has written new thresholds and a new time limit into the
  // test in memory and its file.
  std::function<void()> onTestChanged;
  // Not an event but a call the program connects: the shared test-file
  // chooser (see SettingsWindow::chooseFile).
  std::function<std::string(bool emptyFirst)> chooseFile;

  void FormActivate();
  void CheckBox1Click();
  void Button3Click();
  void Button1Click();
  // After the pump has loaded the chosen test: shows the test in memory,
  // which is the earlier one when the load failed.
  void showTest(bool loaded);
  void Button2Click();
  void CheckBox2Click();
  void Button4Click();

 private:
  // True while the test in memory is the one the last "Выбрать" loaded.
  bool holdsChosenTest() const;

  State& state_;
  // The test's revision after the last successful load of "Выбрать";
  // none before one.
  bool chosenLoaded_ = false;
  unsigned chosenRevision_ = 0;
};

}  // namespace trainer
