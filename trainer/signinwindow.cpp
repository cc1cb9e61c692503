/*
 * Signs a student in, either from the roster or by free typing, and hands name and group to the
 * program through onSignedIn. The roster path takes two double-clicks on one grid, first a group
 * and then a student, with listing_ telling which kind of row is shown; "Ok" then checks the
 * password. The general group can lead instead to two free text boxes. Both paths end in
 * complete(), which raises the event and closes the window. FormActivate has to run at each
 * opening, since it refreshes the roster and returns the window to the group list.
 */
#include "trainer/signinwindow.h"

#include "common/clock.h"
#include "common/cp1251.h"
#include "common/format.h"
#include "look/gridstyle.h"
#include "trainer/state.h"

namespace trainer {

using namespace velmaro::literals;

namespace {
// Compared in full with the group cell, so the roster's group must be spelled exactly so, capitals
// included, for free entry to open.
const std::string kGeneralGroup = "Общая Группа"_w;
}

// The two layouts lie over the same area of the window, so one must be hidden while the other is
// shown. Each has its own default button: Button3 for the grid, Button1 for free entry.
SignInWindow::SignInWindow(State& state) : ui::Form("TForm5"), state_(state) {
  setCaption("Регистрация"_w);
  setClientSize(407, 299);
  setColor(ui::Color::fromWin(16432261));

  Label3.setBounds(8, 8, 390, 16);
  Label3.setFont({"MS Sans Serif", -11, ui::colors::black, true});
  StringGrid1.setBounds(8, 28, 340, 170);
  Label3.setFocusControl(&StringGrid1);
  velmaro::styleGrid(StringGrid1, {30, 286}, ui::Color::fromWin(11005685));
  StringGrid1.setCursor(ui::Cursor::Hand);
  Button5.setBounds(8, 206, 75, 25);
  Button5.setCaption("<<Назад"_w);
  Edit3.setBounds(90, 208, 230, 21);
  Edit3.setReadOnly(true);
  Edit3.setAccessibleName("Выбранный ученик"_w);
  Button3.setBounds(328, 206, 70, 25);
  Button3.setCaption("Ok");
  Button3.setCursor(ui::Cursor::Hand);
  Button3.setEnabled(false);
  Button3.setDefault(true);
  Label4.setBounds(8, 240, 250, 13);
  Label4.setCaption("Введите индивидуальный пароль"_w);
  Edit4.setBounds(8, 258, 230, 21);
  Edit4.setPasswordChar('*');
  Label4.setFocusControl(&Edit4);

  Label1.setBounds(16, 40, 300, 16);
  Label1.setCaption("Фамилия:            Имя:"_w);
  Label1.setFont({"MS Sans Serif", -13, ui::colors::black, false});
  Edit1.setBounds(16, 60, 370, 21);
  Label1.setFocusControl(&Edit1);
  Label2.setBounds(16, 96, 60, 16);
  Label2.setCaption("Класс"_w);
  Label2.setFont({"MS Sans Serif", -13, ui::colors::black, false});
  Edit2.setBounds(16, 116, 120, 21);
  Label2.setFocusControl(&Edit2);
  Button1.setBounds(16, 160, 170, 25);
  Button1.setCaption("Зарегистрироваться"_w);
  Button1.setHint("Регистрация для прохождения теста: Введите фамилию имя класс."_w);
  Button1.setCursor(ui::Cursor::Hand);
  Button1.setDefault(true);
  Button2.setBounds(200, 160, 100, 25);
  Button2.setCaption("Отмена"_w);
  Button2.setHint("Отмена регистрации и прохождения электрпонного тестирования "_w);
  Button2.setCursor(ui::Cursor::Hand);
  showFreeEntry(false);

  onActivate = [this] { FormActivate(); };
  onClose = [this] { FormClose(); };
  StringGrid1.onDblClick = [this] { StringGrid1DblClick(); };
  Button5.onClick = [this] { Button5Click(); };
  Button3.onClick = [this] { Button3Click(); };
  Button1.onClick = [this] { Button1Click(); };
  Button2.onClick = [this] { Button2Click(); };
}

void SignInWindow::showGridLayout(bool v) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{&StringGrid1, &Edit3, &Button3, &Button5, &Label3,
                                                            &Label4, &Edit4})
    c->setVisible(v);
}

void SignInWindow::showFreeEntry(bool v) {
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&Label1, &Edit1, &Label2, &Edit2, &Button1, &Button2})
    c->setVisible(v);
}

// Row 0 is the header, so group i stands in row i + 1: three groups make four rows, and groups[0]
// is in row 1.
void SignInWindow::listGroups() {
  const auto& groups = state_.roster.groups;
  StringGrid1.setRowCount(static_cast<int>(groups.size()) + 1);
  StringGrid1.setCell(0, 0, "N/N");
  StringGrid1.setCell(1, 0, "Группа"_w);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    StringGrid1.setCell(0, static_cast<int>(i) + 1, std::to_string(i + 1));
    StringGrid1.setCell(1, static_cast<int>(i) + 1, groups[i]);
  }
}

// Counts first, because the grid needs its size before the cells are filled. Rows follow roster
// order, numbered from 1 within the group. A group without students leaves the header alone, which
// a double-click ignores. The "N/N" heading stays from listGroups().
void SignInWindow::listStudents() {
  StringGrid1.setCell(1, 0, "Фамилия Имя"_w);
  int count = 0;
  for (const auto& s : state_.roster.students) count += s.group == group_;
  StringGrid1.setRowCount(count + 1);
  int row = 0;
  for (const auto& s : state_.roster.students) {
    if (s.group != group_) continue;
    ++row;
    StringGrid1.setCell(0, row, std::to_string(row));
    StringGrid1.setCell(1, row, s.name);
  }
}

// The roster is read again first when its file has changed since it was
// last read: students added meanwhile can sign in at once.
void SignInWindow::FormActivate() {
  state_.rosterFile.rereadIfChanged(state_.roster);
  Edit3.clear();
  Edit4.clear();
  listing_ = Listing::Groups;
  // student_ may still hold an earlier choice; "Ok" stays disabled until a student row is
  // double-clicked and sets it anew.
  Button3.setEnabled(false);
  showGridLayout(true);
  Label4.setCaption("Введите индивидуальный пароль"_w);
  showFreeEntry(false);
  StringGrid1.setEnabled(true);
  Label3.setCaption("Выбирите свою группу или класс"_w);
  listGroups();
}

void SignInWindow::StringGrid1DblClick() {
  const int r = StringGrid1.row();
  if (r < 1) return;  // the header row is never a choice
  // Taken before listing_ changes below, so the double-click that picks a group does not also pick
  // a student.
  const bool studentRow = listing_ == Listing::Students;
  if (listing_ == Listing::Groups) {
    group_ = StringGrid1.cell(1, r);
    // Free entry needs obshgrotkl to be 0; with any other value this group lists its students like
    // the rest. The code below still runs after the switch and leaves listing_ at Students, which
    // Button1Click and Button2Click set back.
    if (state_.config.obshgrotkl == 0 && group_ == kGeneralGroup) {
      showFreeEntry(true);
      showGridLayout(false);
      // The grid that had the focus is gone: the name is typed next.
      Edit1.setFocus();
    }
  }
  Label3.setCaption("Выбран: "_w + group_);
  // On a student row this refills the grid with the same group in the same order, so row r still
  // holds the student who was clicked.
  listStudents();
  if (studentRow) {
    student_ = StringGrid1.cell(1, r);
    Label3.setCaption("Ученик: "_w + student_ + "  " + group_);
    Edit3.setText(student_);
    Button3.setEnabled(true);
    Edit4.setFocus();  // the password is typed next
  }
  listing_ = Listing::Students;
}

void SignInWindow::Button5Click() {
  Edit3.clear();
  Label3.setCaption({});
  Button3.setEnabled(false);
  // Without this the next double-click would take a group's name for a student's.
  listing_ = Listing::Groups;
  listGroups();
}

void SignInWindow::Button3Click() {
  bool match = false;
  // Name, group and password must agree in one roster entry. Where two entries share name and
  // group, either one's password will do. When parolpritest is 0 the outcome is ignored and the
  // chosen student goes on whatever was typed.
  for (const auto& s : state_.roster.students)
    if (s.name == student_ && s.group == group_ && s.password == Edit4.text()) match = true;
  if (state_.config.parolpritest != 0 && !match) {
    Label4.setCaption("Неверный пароль повторите ввод"_w);
    Edit4.clear();
    return;
  }
  complete(student_, group_, true);
}

void SignInWindow::Button1Click() {
  listing_ = Listing::Groups;
  // With either box empty nothing happens and the window stays open for more typing.
  if (Edit1.text().empty() || Edit2.text().empty()) return;
  complete(Edit1.text(), Edit2.text(), false);
}

void SignInWindow::Button2Click() {
  listing_ = Listing::Groups;
  close();
}

// Only the free-entry boxes are emptied here; the chosen name and the typed password are cleared
// by FormActivate at the next opening.
void SignInWindow::FormClose() {
  Edit1.clear();
  Edit2.clear();
}

void SignInWindow::complete(const std::string& nameIn, const std::string& groupIn, bool fromRoster) {
  // The boxes are emptied when the window closes: keep the texts.
  const std::string name = nameIn, group = groupIn;
  if (fromRoster) {
    Button5.setEnabled(false);
    Button3.setEnabled(false);
    StringGrid1.setEnabled(false);
  }
  ui::fire(onSignedIn, name, group, fromRoster);
  showGridLayout(false);
  close();
}

}  // namespace trainer
