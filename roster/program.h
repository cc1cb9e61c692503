#pragma once
// The roster manager: the main window and the password window.
#include <memory>

#include "roster/mainform.h"
#include "roster/passwordform.h"
#include "ui/program.h"

namespace roster {

class Program : public ui::Program {
 public:
  TForm1 Form1;
  TForm2 Form2;

 private:
  void connect() override;
  void start() override;
};

std::unique_ptr<ui::Program> createProgram();

}  // namespace roster
