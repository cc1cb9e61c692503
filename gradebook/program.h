#pragma once
// The grade journal: its windows in creation order and its start-up.
#include <memory>

#include "gradebook/analysisform.h"
#include "gradebook/journalform.h"
#include "gradebook/passwordform.h"
#include "gradebook/state.h"
#include "ui/program.h"

namespace gradebook {

class Program : public ui::Program {
 public:
  State state;
  TForm1 Form1{state};
  TForm2 Form2;
  TForm3 Form3{state};

 private:
  void connect() override;
  void start() override;
};

std::unique_ptr<ui::Program> createProgram();

}  // namespace gradebook
