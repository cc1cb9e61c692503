#pragma once
// The administrator's settings. The window asks for the administrator
// password; once it is accepted it shows the report folder, the test file
// and a box for a new password, and saves them with the three switches to
// config.cfg (through the pump). The first accepted password also puts the
// trainer into administrator mode for the rest of the run. Created once at
// start, shown and hidden afterwards; every opening starts locked.
#include <functional>
#include <string>

#include "trainer/pump.h"
#include "ui/ui.h"

namespace trainer {

struct State;

class SettingsWindow : public ui::Form {
 public:
  explicit SettingsWindow(State& state);

  ui::Label Label1{this, "Label1"};
  ui::Edit Edit1{this, "Edit1"};
  ui::Button Button1{this, "Button1"};
  // The refusal of a wrong password, in red under the box; hidden otherwise.
  ui::Label Label5{this, "Label5"};
  ui::Label Label2{this, "Label2"};
  ui::Edit Edit2{this, "Edit2"};
  ui::Button Button3{this, "Button3"};
  ui::Label Label4{this, "Label4"};
  ui::Edit Edit4{this, "Edit4"};
  ui::Button Button4{this, "Button4"};
  ui::CheckBox CheckBox1{this, "CheckBox1"};
  ui::CheckBox CheckBox2{this, "CheckBox2"};
  ui::CheckBox CheckBox3{this, "CheckBox3"};
  ui::Label Label3{this, "Label3"};
  ui::Edit Edit3{this, "Edit3"};
  ui::Button Button2{this, "Button2"};

  // Events, connected by the program.
  // "Ok" with a phrase of the reference library typed: its hidden document
  // is to be shown; the window then closes and the password is not tested.
  std::function<void(int resource)> onHiddenDocument;
  // The first step of administrator mode (after `adminMode` is set).
  std::function<void()> onAdminMode;
  // Requests an action of the deferred-action pump.
  std::function<void(PumpAction action, int interval)> onPumpRequest;
  // Not an event but a call the program connects: the shared test-file
  // chooser, which it opens (its remembered name emptied first when asked);
  // gives back the path the chooser holds afterwards.
  std::function<std::string(bool emptyFirst)> chooseFile;
  // The same chooser as a folder chooser; the folders it shows come back
  // through OpenDialog1FolderChange.
  std::function<void()> chooseFolder;

  // The window's start, run by the program's start-up: locked, the
  // choosers hidden.
  void FormCreate();
  // Each opening (lll in the original) and each close (aaa).
  void FormActivate();
  void FormClose();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Edit2MouseMove();
  // The shared chooser showed another folder (it is the current folder now).
  void OpenDialog1FolderChange();

 private:
  void showUnlocked(bool v);
  // "Сменить пароль" as made, after a refused save had turned it red.
  void resetNewPasswordLabel();

  State& state_;
  ui::Font label3Font_;
  // True while the report-folder ">>" has the shared chooser open: every
  // folder the chooser shows is the new report folder (flputotch in the
  // original).
  bool trackingReportFolder_ = false;
  // Set while the folder the chooser shows cannot be held by config.cfg
  // (a character Windows-1251 lacks): the message that says so.
  std::string refusedFolder_;
};

}  // namespace trainer
