#pragma once
// The sign-in window: a student picks the group and the own name from the
// roster (typing the personal password when the configuration asks for it),
// or types name and class freely in the general group.
#include <functional>
#include <string>

#include "ui/ui.h"

namespace trainer {

struct State;

class SignInWindow : public ui::Form {
 public:
  explicit SignInWindow(State& state);

  // Grid layout.
  ui::Label Label3{this, "Label3"};
  ui::StringGrid StringGrid1{this, "StringGrid1", 2, 2};
  ui::Button Button5{this, "Button5"};
  ui::Edit Edit3{this, "Edit3"};
  ui::Button Button3{this, "Button3"};
  ui::Label Label4{this, "Label4"};
  ui::Edit Edit4{this, "Edit4"};
  // Free-entry layout.
  ui::Label Label1{this, "Label1"};
  ui::Edit Edit1{this, "Edit1"};
  ui::Label Label2{this, "Label2"};
  ui::Edit Edit2{this, "Edit2"};
  ui::Button Button1{this, "Button1"};
  ui::Button Button2{this, "Button2"};

  // Events, connected by the program.
  // A completed sign-in, raised before the window closes.
  std::function<void(const std::string& name, const std::string& group, bool fromRoster)> onSignedIn;

  void FormActivate();
  void StringGrid1DblClick();
  void Button5Click();
  void Button3Click();
  void Button1Click();
  void Button2Click();
  // Every close (vvv in the original).
  void FormClose();

 private:
  void showGridLayout(bool v);
  void showFreeEntry(bool v);
  void listGroups();
  void listStudents();
  // The completed sign-in; a roster student's also locks the grid.
  void complete(const std::string& name, const std::string& group, bool fromRoster);

  State& state_;
  // What the grid lists (flaguchenik in the original: 0 groups, 1 the
  // students of the chosen group).
  enum class Listing { Groups, Students };
  Listing listing_ = Listing::Groups;
  // The group chosen (grupa) and the student chosen in it (uchenik).
  std::string group_;
  std::string student_;
};

}  // namespace trainer
