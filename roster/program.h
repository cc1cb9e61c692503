#pragma once
// The roster manager: the main window and the password window.
#include <memory>

#include "roster/passwordwindow.h"
#include "roster/rosterwindow.h"
#include "roster/state.h"
#include "ui/program.h"

namespace roster {

class Program : public ui::Program {
 public:
  State state;
  RosterWindow roster{state};
  PasswordWindow password{state};

 private:
  void connect() override;
  void start() override;
};

std::unique_ptr<ui::Program> createProgram();

}  // namespace roster
