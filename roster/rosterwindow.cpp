/*
 * Runs the main window, whose menu chooses between editing groups, editing one group's accounts,
 * listing all accounts and exporting them. FormCreate() loads the password and the roster;
 * unlock() then opens the menu. Edits are made in groups_, roster_ and editing_ and copied to the
 * grids; the file changes only through save(). Starting one kind of editing turns off the menu
 * items of the other tasks, and only unlock() turns them on.
 */
#include "roster/rosterwindow.h"

#include "common/clock.h"
#include "common/config.h"
#include "common/cp1251.h"
#include "common/textfile.h"
#include "common/usererror.h"
#include "look/gridstyle.h"
#include "roster/password.h"
#include "roster/resources.h"
#include "roster/rosterexport.h"

namespace roster {

using namespace velmaro::literals;
using velmaro::StudentAccount;

namespace {

const char* const kRosterFile = "uchzap.adm";
const char* const kConfigFile = "config.cfg";

// Captions come as plain literals and are converted here, unlike those marked _w; grid row 0 holds
// them, so data starts at row 1.
void setHeader(ui::StringGrid& grid, std::initializer_list<const char*> captions) {
  int c = 0;
  for (const char* caption : captions) grid.setCell(c++, 0, velmaro::toCp1251(caption));
}

}  // namespace

RosterWindow::RosterWindow(State& state) : ui::Form("TForm1"), state_(state) {
  setCaption("Создание учетных записей учеников"_w);
  setClientSize(542, 330);
  setBorderIcons(false, false);
  Background.setBounds(0, 0, 542, 330);

  N1.setCaption("Учетные записи"_w);
  N2.setCaption("Создать/Удалить \"Новую Группу\""_w);
  N3.setCaption("Создать/удалить  \"Учетную запись ученика\""_w);
  N6.setCaption("Вывести все учетные записи учеников"_w);
  Excel1.setCaption("Вывести все учетные записи в Excel"_w);
  N5.setCaption("Настройки"_w);
  N4.setCaption("Выход"_w);
  // These stay off until unlock(), which runs after the right password.
  for (ui::MenuItem* item : {&N2, &N3, &N6, &Excel1}) item->setEnabled(false);

  Label1.setBounds(8, 6, 400, 20);
  Label1.setFont(ui::Font{"MS Sans Serif", -16, ui::colors::black, false});

  velmaro::styleGrid(StringGrid1, {30, 211}, ui::Color::rgb(0xF5, 0xEE, 0xA7));
  StringGrid1.setCursor(ui::Cursor::Hand);
  StringGrid1.setBounds(8, 30, 265, 226);
  StringGrid1.setAccessibleName("Группы"_w);
  Edit1.setBounds(8, 264, 33, 21);
  Edit1.setAccessibleName("Номер группы"_w);
  Edit2.setBounds(45, 264, 228, 21);
  Edit2.setAccessibleName("Название группы"_w);
  Button3.setBounds(8, 294, 85, 25);
  Button3.setCaption("Добавить"_w);
  Button1.setBounds(98, 294, 85, 25);
  Button1.setCaption("Удалить "_w);
  Button2.setBounds(188, 294, 85, 25);
  Button2.setCaption("Сохранить"_w);
  Button4.setBounds(8, 294, 265, 25);
  Button4.setCaption("Выбрать группу"_w);

  // The account grid is as wide as its columns and its scroll bar, in the
  // middle of the window; the edit boxes stand under the columns they show.
  velmaro::styleGrid(StringGrid2, {30, 211, 84, 127});
  StringGrid2.setCursor(ui::Cursor::Hand);
  StringGrid2.setBounds(33, 30, 476, 226);
  StringGrid2.setAccessibleName("Учетные записи"_w);
  Edit3.setBounds(65, 264, 211, 21);
  Edit3.setAccessibleName("Фамилия Имя"_w);
  Edit3.setText("Иванов Иван"_w);
  Edit4.setBounds(277, 264, 84, 21);
  Edit4.setAccessibleName("Группа"_w);
  Edit5.setBounds(362, 264, 127, 21);
  Edit5.setAccessibleName("Пароль"_w);
  Button5.setBounds(65, 294, 130, 25);
  Button5.setCaption("Добавить запись"_w);
  Button6.setBounds(203, 294, 130, 25);
  Button6.setCaption("Удалить запись"_w);
  Button7.setBounds(341, 294, 148, 25);
  Button7.setCaption("Сохранить изменения"_w);
  Button8.setBounds(420, 4, 89, 25);
  Button8.setCaption("Изменить"_w);
  Button8.setVisible(false);

  // "Выход" closes the window as its close box does: nothing is written.
  N4.onClick = [this] { close(); };
  N2.onClick = [this] { N2Click(); };
  N3.onClick = [this] { N3Click(); };
  N6.onClick = [this] { N6Click(); };
  Excel1.onClick = [this] { Excel1Click(); };
  StringGrid1.onClick = [this] { StringGrid1Click(); };
  Button3.onClick = [this] { Button3Click(); };
  Button1.onClick = [this] { Button1Click(); };
  Button2.onClick = [this] { Button2Click(); };
  Button4.onClick = [this] { Button4Click(); };
  StringGrid2.onClick = [this] { StringGrid2Click(); };
  Button5.onClick = [this] { Button5Click(); };
  Button6.onClick = [this] { Button6Click(); };
  Button7.onClick = [this] { Button7Click(); };
}

// Called by Program::start(). A missing or damaged file does not stop the start: the window tells
// of it in its caption or a message.
void RosterWindow::FormCreate() {
  tile_ = ui::Picture::fromBytes(resource(3));
  FormPaint();

  // Only line 1 matters here; an empty file sets no password.
  const velmaro::Result<velmaro::ConfigFile> config = velmaro::readConfig(kConfigFile);
  // In the first two cases state_.parol keeps what it had; while it is empty the password window
  // refuses every entry, so the menu stays locked.
  if (config.status.is(velmaro::ConfigFailure::Missing)) setCaption("Внимание! Конфигурации не найден"_w);
  else if (config.status.is(velmaro::ConfigFailure::BadText)) ui::showMessage(config.status.error());
  else if (config.value.parolRead) state_.parol = config.value.config.parol;

  velmaro::Random::instance().seedFromClock();

  velmaro::Result<velmaro::Roster> load = velmaro::loadRoster(kRosterFile);
  if (load.status.is(velmaro::RosterFailure::Missing)) {
    setCaption("Внимание! Файл учетных записей не найден"_w);
  } else if (!load) {
    // A damaged file (no group count, or a character the suite cannot
    // hold) is not silently replaced: the teacher learns it now, before any
    // save would write a new one over it.
    setCaption("Внимание! Файл учетных записей поврежден"_w);
    ui::showMessage(load.status.error() + "\n"_w + "Сохранение изменений заменит этот файл новым."_w);
  }
  roster_ = std::move(load.value);
  groups_ = GroupRows(roster_.groups);
  if (groups_.count() + 1 > StringGrid1.rowCount()) StringGrid1.setRowCount(groups_.count() + 1);
  for (int row = 1; row <= groups_.count(); ++row) writeGroupRow(row);

  setHeader(StringGrid1, {"N/N", "Группа"});
  setHeader(StringGrid2, {"N/N", "Фамилия Имя", "Группа", "Пароль"});
  showGroupControls(GroupControls::Hidden);
  showAccountControls(AccountControls::Hidden);
}

// The tile repeats from the top left corner over the whole window.
void RosterWindow::FormPaint() {
  // An empty picture could give steps of 0 below, and the loops would never end.
  if (tile_.empty()) return;
  // With a 150 x 150 tile and the 542 x 330 background, x takes 0, 150, 300, 450 and y takes 0,
  // 150, 300: 12 draws.
  for (int y = 0; y < Background.height(); y += tile_.height())
    for (int x = 0; x < Background.width(); x += tile_.width()) Background.draw(x, y, tile_);
}

// Button4 covers the same strip as Button3, Button1 and Button2 (x from 8 to 273), so Choice and
// Editing never show them together.
void RosterWindow::showGroupControls(GroupControls shown) {
  const bool grid = shown != GroupControls::Hidden;
  const bool editing = shown == GroupControls::Editing;
  StringGrid1.setVisible(grid);
  Edit1.setVisible(grid);
  Edit2.setVisible(grid);
  Button3.setVisible(editing);
  Button1.setVisible(editing);
  Button2.setVisible(editing);
  Button4.setVisible(shown == GroupControls::Choice);
}

void RosterWindow::showAccountControls(AccountControls shown) {
  const bool grid = shown != AccountControls::Hidden;
  const bool buttons = shown == AccountControls::Editing;
  StringGrid2.setVisible(grid);
  Edit3.setVisible(grid);
  Edit4.setVisible(grid);
  Edit5.setVisible(grid);
  Button5.setVisible(buttons);
  Button6.setVisible(buttons);
  Button7.setVisible(buttons);
}

void RosterWindow::writeGroupRow(int row) {
  const auto& group = groups_.at(row);
  StringGrid1.setCell(0, row, group ? std::to_string(row) : std::string());
  StringGrid1.setCell(1, row, group ? *group : std::string());
}

void RosterWindow::writeAccountRow(int row, const AccountRow& values) {
  StringGrid2.setCell(0, row, values.number);
  StringGrid2.setCell(1, row, values.name);
  StringGrid2.setCell(2, row, values.group);
  StringGrid2.setCell(3, row, values.password);
}

// The captions are ordinary cells of row 0, so they are written anew after the clearing.
void RosterWindow::clearAccountGrid() {
  StringGrid2.clearCells();
  setHeader(StringGrid2, {"N/N", "Фамилия Имя", "Группа", "Пароль"});
}

// True only when the file was written. The callers close the window only then; after a failure it
// stays open with the edits in memory, so saving can be tried again.
bool RosterWindow::save(const std::vector<std::string>& groups, const std::vector<StudentAccount>& students) {
  const velmaro::Status saved = velmaro::saveRoster(kRosterFile, groups, students);
  if (saved) return true;
  // The message says the old file is whole only when it is.
  ui::showMessage((saved.is(velmaro::SaveFailure::PreviousLost)
                       ? "Изменения не сохранены: файл учетных записей записан с ошибкой."_w
                       : "Изменения не сохранены: файл учетных записей остался прежним."_w) +
                  "\n" + saved.error());
  return false;
}

// Runs through onUnlock after the password window has closed. Turning N5 off keeps this from
// running again, so items switched off later by a chosen task stay off.
void RosterWindow::unlock() {
  for (ui::MenuItem* item : {&N2, &N3, &N6, &Excel1}) item->setEnabled(true);
  N5.setEnabled(false);
}

// Listing and export go off because groups_ and roster_.students may now change ahead of the file.
void RosterWindow::N2Click() {
  N3.setEnabled(false);
  N6.setEnabled(false);
  Excel1.setEnabled(false);
  showAccountControls(AccountControls::Hidden);
  StringGrid1.setRowCount(groups_.count() + 1);
  Label1.setCaption("Создать удалить группу учеников"_w);
  showGroupControls(GroupControls::Editing);
}

// Button4Click() will take the chosen group's accounts out of roster_.students; a listing or
// export made after that would lack them, so both are turned off.
void RosterWindow::N3Click() {
  showAccountControls(AccountControls::Hidden);
  showGroupControls(GroupControls::Choice);
  N2.setEnabled(false);
  N6.setEnabled(false);
  Excel1.setEnabled(false);
}

// The numbers are counted here and follow roster order. editing_ is empty at this point, since
// N3Click() turns N6 off before any group can be taken.
void RosterWindow::N6Click() {
  N2.setEnabled(false);
  N3.setEnabled(false);
  clearAccountGrid();
  int row = 0;
  for (const auto& a : roster_.students) {
    ++row;
    writeAccountRow(row, {std::to_string(row), a.name, a.group, a.password});
  }
  // Header plus accounts, without the free row that Button4Click() adds for a new account.
  StringGrid2.setRowCount(row + 1);
  showAccountControls(AccountControls::Listing);
}

void RosterWindow::Excel1Click() {
  N3.setEnabled(false);
  N2.setEnabled(false);
  velmaro::failIf(exportAccounts(roster_.students));
}

// Button1Click() and Button4Click() act on the row kept here, not on the number shown in Edit1.
void RosterWindow::StringGrid1Click() {
  selectedGroupRow_ = StringGrid1.row();
  Edit1.setText(StringGrid1.cell(0, selectedGroupRow_));
  Edit2.setText(StringGrid1.cell(1, selectedGroupRow_));
}

void RosterWindow::Button3Click() {
  if (Edit2.text().empty()) return;
  // The group goes after the last row even if blanked rows lie above: with 4 rows it becomes row
  // 5.
  int row = groups_.add(Edit2.text());
  writeGroupRow(row);
  Edit2.clear();
  Label1.setCaption("Количество групп="_w + std::to_string(groups_.count()));
  StringGrid1.setRowCount(groups_.count() + 1);
}

void RosterWindow::Button1Click() {
  // Group and accounts go from memory only; Button2Click() writes the change.
  switch (deleteGroup(groups_, roster_.students, selectedGroupRow_)) {
    case GroupDelete::Refused:
      ui::showMessage("Недопустимое действие!"_w);
      break;
    case GroupDelete::Deleted:
      writeGroupRow(selectedGroupRow_);
      break;
    case GroupDelete::Nothing:
      break;
  }
}

void RosterWindow::Button2Click() {
  // remaining() leaves out the blanked rows, so the groups are numbered without gaps at the next
  // load.
  if (!save(groups_.remaining(), roster_.students)) return;
  showGroupControls(GroupControls::Hidden);
  close();
}

void RosterWindow::Button4Click() {
  if (Edit2.text().empty()) return;
  // The group of the clicked row; a blank row or none chooses nothing.
  const auto& group = groups_.at(selectedGroupRow_);
  if (!group) return;
  Label1.setCaption("Выбрана группа: №"_w + std::to_string(selectedGroupRow_) + "  " + *group);
  if (*group == generalGroup()) {
    ui::showMessage("Недопустимое действие!"_w);
    return;
  }
  N2.setEnabled(false);
  N3.setEnabled(false);
  showGroupControls(GroupControls::Hidden);
  // From here until the save the group's accounts are held in editing_, not in the roster; group
  // refers into groups_, which this call does not touch.
  editing_ = takeAccounts(roster_.students, *group);
  clearAccountGrid();
  for (int row = 1; row <= editing_->count(); ++row) writeAccountRow(row, editing_->rows[row - 1]);
  // Header, n accounts and one free row: 3 accounts give 5 rows, and a click on row 4 lets the
  // next account be appended.
  StringGrid2.setRowCount(editing_->count() + 2);
  showAccountControls(AccountControls::Editing);
}

void RosterWindow::StringGrid2Click() {
  const int row = StringGrid2.row();
  // In the listing editing_ is empty, so a click only fills the boxes.
  if (editing_) selectAccountRow(*editing_, row);
  Edit3.setText(StringGrid2.cell(1, row));
  Edit4.setText(StringGrid2.cell(2, row));
  Edit5.setText(StringGrid2.cell(3, row));
}

void RosterWindow::Button5Click() {
  if (Edit3.text().empty() || !editing_) return;
  // Both lists are needed: the edited group's passwords have left roster_.students. A row about to
  // be replaced still counts, so its old password is not drawn again here.
  std::string password =
      generatePassword(velmaro::Random::instance(), passwordsInUse(roster_.students, *editing_));
  // The group comes from editing_ and the password from the draw; what stands in Edit4 and Edit5
  // is not read.
  int row = addAccount(*editing_, Edit3.text(), password);
  writeAccountRow(row, editing_->rows[row - 1]);
  StringGrid2.setRowCount(editing_->count() + 2);
  Edit3.clear();
}

void RosterWindow::Button6Click() {
  if (!editing_) return;
  const int row = StringGrid2.row();
  // If row 2 was just clicked, current is 1, so the next account added goes into the row emptied
  // here.
  deleteAccount(*editing_, row);
  if (row >= 1 && row <= editing_->count()) writeAccountRow(row, editing_->rows[row - 1]);
}

void RosterWindow::Button7Click() {
  if (!editing_) return;
  // accountsToSave() builds a new list and leaves editing_ and the roster as they are, so a failed
  // save can be repeated without doubling accounts.
  if (!save(groups_.remaining(), accountsToSave(*editing_, roster_.students))) return;
  close();
}

}  // namespace roster
