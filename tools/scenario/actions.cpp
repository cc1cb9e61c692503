// Verbs of what a person does: clicks, typing, keys, closing windows,
// answering a file dialog, and time passing. Whether the person could do it
// (the control shown, enabled, not under a modal window) is the control's
// own judgement, given back as the reason of a failed line.
#include "common/cp1251.h"
#include "tools/scenario/helpers.h"
#include "tools/scenario/player.h"
#include "ui/ui.h"

namespace scenario {

namespace fs = std::filesystem;
using velmaro::toCp1251;

template <class T>
T& Player::findAs(const std::string& name, const char* what) const {
  auto* t = dynamic_cast<T*>(&find(name));
  if (!t) throw Failure{name + " is not " + what};
  return *t;
}

void Player::click(const Words& w) {
  std::string why;
  bool ok = true;
  ui::Component& c = find(w[1]);
  if (auto* m = dynamic_cast<ui::MenuItem*>(&c)) ok = m->userClick(why);
  else if (auto* ctl = dynamic_cast<ui::Control*>(&c)) ok = ctl->userClick(why);
  else fail(w[1] + " cannot be clicked");
  if (!ok) fail("cannot click: " + why);
}

// select and dblclick.
void Player::selectRow(const Words& w) {
  const std::string& verb = w[0];
  auto& grid = findAs<ui::StringGrid>(w[1], "a grid");
  bool ok = true;
  int row = toInt(w[2], ok);
  if (!ok) fail("row must be a number");
  std::string why;
  if (!grid.userSelect(row, verb == "dblclick", why)) fail("cannot " + verb + ": " + why);
}

void Player::type(const Words& w) {
  auto& edit = findAs<ui::Edit>(w[1], "an edit box");
  std::string why;
  if (!edit.userType(toCp1251(w[2]), why)) fail("cannot type into " + w[1] + ": " + why);
}

// key CHAR FORM: the key goes to a window shown beside the main one (not
// modally), as when the user has brought it to the front. Tab moves the
// focus, the moving keys go to the focused control, the others are typed.
void Player::pressKey(const Words& w) {
  static const std::pair<const char*, ui::MoveKey> moves[] = {
      {"up", ui::MoveKey::Up},         {"down", ui::MoveKey::Down},
      {"pageup", ui::MoveKey::PageUp}, {"pagedown", ui::MoveKey::PageDown},
      {"home", ui::MoveKey::Home},     {"end", ui::MoveKey::End},
  };
  ui::Form& target = formAt(w, 2);
  if (!target.visible()) fail("cannot type into " + target.name() + ": it is not shown");
  if (w[1] == "tab" || w[1] == "backtab") {
    target.userTab(w[1] == "tab");
    return;
  }
  for (const auto& [name, move] : moves) {
    if (w[1] != name) continue;
    target.userMoveKey(move);
    return;
  }
  char key;
  if (w[1] == "enter") key = '\r';
  else if (w[1] == "escape") key = 27;
  else if (w[1] == "backspace") key = '\b';
  else if (w[1] == "space") key = ' ';
  else {
    std::string k = toCp1251(w[1]);
    if (k.size() != 1) fail("key takes one character");
    key = k[0];
  }
  target.userKeyPress(key);
}

void Player::closeForm(const Words& w) { formAt(w, 1).close(); }

void Player::advance(const Words& w) {
  bool ok = true;
  int ms = toInt(w[1], ok);
  if (!ok || ms < 0) fail("advance takes milliseconds");
  backend_->advance(ms);
}

void Player::browseDialog(const Words& w) {
  ui::FileDialog& d = openDialog();
  fs::path folder = resolve(w[2]);
  if (!fs::is_directory(folder)) fail("no folder " + w[2]);
  d.folderShown(folder);
}

// A real dialog shows the file's folder before it hands the path over.
void Player::chooseInDialog(const Words& w) {
  ui::FileDialog& d = openDialog();
  fs::path p = resolve(w[2]);
  fs::path folder = p.parent_path();
  if (fs::is_directory(folder)) d.folderShown(folder);
  d.confirm(p);
}

void Player::cancelDialog(const Words&) { openDialog().finish(false); }

}  // namespace scenario
