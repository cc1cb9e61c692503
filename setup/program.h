#pragma once
// The installer: the welcome window, the licence and the target folder.
#include <memory>

#include "setup/form1.h"
#include "setup/form2.h"
#include "setup/form3.h"
#include "ui/program.h"

namespace setup {

class Program : public ui::Program {
 public:
  TForm1 Form1;
  TForm2 Form2;
  TForm3 Form3;

 private:
  void connect() override;
  void start() override;
};

std::unique_ptr<ui::Program> createProgram();

}  // namespace setup
