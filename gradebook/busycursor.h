#pragma once
// The busy cursor over some controls for as long as the guard lives; each
// control gets its own cursor back afterwards, also when an error ends the
// work early.
#include <initializer_list>
#include <utility>
#include <vector>

#include "ui/control.h"

namespace gradebook {

class BusyCursor {
 public:
  BusyCursor(std::initializer_list<ui::Control*> controls) {
    for (ui::Control* c : controls) {
      saved_.emplace_back(c, c->cursor());
      c->setCursor(ui::Cursor::Wait);
    }
  }
  ~BusyCursor() {
    for (auto& [c, cursor] : saved_) c->setCursor(cursor);
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  std::vector<std::pair<ui::Control*, ui::Cursor>> saved_;
};

}  // namespace gradebook
