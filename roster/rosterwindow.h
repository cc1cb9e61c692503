#pragma once
// The main window "Создание учетных записей учеников": group editing,
// account editing of one group, the listing and the export of all accounts.
#include <optional>
#include <string>

#include "common/roster.h"
#include "roster/accounts.h"
#include "roster/groups.h"
#include "roster/state.h"
#include "ui/ui.h"

namespace roster {

class RosterWindow : public ui::Form {
 public:
  explicit RosterWindow(State& state);

  // The tiled background under every control.
  ui::Image Background{this, "Background"};
  ui::MainMenu MainMenu1{this, "MainMenu1"};
  ui::MenuItem N1{&MainMenu1, "N1"};
  ui::MenuItem N2{&N1, "N2"};
  ui::MenuItem N3{&N1, "N3"};
  ui::MenuItem N6{&N1, "N6"};
  ui::MenuItem Excel1{&N1, "Excel1"};
  ui::MenuItem N5{&MainMenu1, "N5"};
  ui::MenuItem N4{&MainMenu1, "N4"};
  ui::Label Label1{this, "Label1"};
  ui::StringGrid StringGrid1{this, "StringGrid1", 2, 1000};
  ui::Edit Edit1{this, "Edit1"};
  ui::Edit Edit2{this, "Edit2"};
  ui::Button Button3{this, "Button3"};
  ui::Button Button1{this, "Button1"};
  ui::Button Button2{this, "Button2"};
  ui::Button Button4{this, "Button4"};
  ui::StringGrid StringGrid2{this, "StringGrid2", 4, 1000};
  ui::Edit Edit3{this, "Edit3"};
  ui::Edit Edit4{this, "Edit4"};
  ui::Edit Edit5{this, "Edit5"};
  ui::Button Button5{this, "Button5"};
  ui::Button Button6{this, "Button6"};
  ui::Button Button7{this, "Button7"};
  ui::Button Button8{this, "Button8"};

  // Start-up, run by the program: the tile, config.cfg (its password line
  // into the state), the generator, uchzap.adm, the grids.
  void FormCreate();
  // The administrator password was accepted: editing is open for the rest
  // of the run.
  void unlock();

 private:
  void FormPaint();
  void N2Click();
  void N3Click();
  void N6Click();
  void Excel1Click();
  void StringGrid1Click();
  void Button3Click();
  void Button1Click();
  void Button2Click();
  void Button4Click();
  void StringGrid2Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();

  // What the group side of the window shows: nothing; the group grid and
  // its edit boxes with "Добавить", "Удалить " and "Сохранить"; or the grid
  // and boxes with "Выбрать группу".
  enum class GroupControls { Hidden, Editing, Choice };
  // What the account side shows: nothing; the account grid and its edit
  // boxes (the listing of every account); or those with the buttons that
  // edit the chosen group's accounts.
  enum class AccountControls { Hidden, Listing, Editing };
  void showGroupControls(GroupControls shown);
  void showAccountControls(AccountControls shown);
  void writeGroupRow(int row);
  void writeAccountRow(int row, const AccountRow& values);
  void clearAccountGrid();
  // Writes the roster file; a failure keeps the old file and the window.
  bool save(const std::vector<std::string>& groups, const std::vector<velmaro::StudentAccount>& students);

  State& state_;
  ui::Picture tile_;
  velmaro::Roster roster_;    // every account not shown in the account grid
  GroupRows groups_;          // the group grid's rows
  int selectedGroupRow_ = 0;  // the group row clicked last; 0 for none
  std::optional<AccountEditing> editing_;
};

}  // namespace roster
