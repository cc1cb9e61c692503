#pragma once
// The trainer program: its state and its windows, created in this order.
#include "trainer/form1.h"
#include "trainer/form10.h"
#include "trainer/form2.h"
#include "trainer/form3.h"
#include "trainer/form4.h"
#include "trainer/form5.h"
#include "trainer/form6.h"
#include "trainer/form8.h"
#include "trainer/form9.h"
#include "trainer/globals.h"
#include "ui/program.h"

namespace trainer {

class Trainer : public ui::Program {
 public:
  Globals g;
  TForm1 Form1{g};
  TForm2 Form2;
  TForm3 Form3;
  TForm4 Form4{g};
  TForm5 Form5{g};
  TForm6 Form6;
  TForm8 Form8;
  TForm9 Form9;
  TForm10 Form10{g, Form1.test};

  // The report text (the report window's memo).
  ui::Memo& report() { return Form6.Memo1; }

 private:
  // Connects the windows' events to what answers them.
  void connect() override;
  // The main window's start-up.
  void start() override;
};

}  // namespace trainer
