#pragma once
// The grade journal: its windows in creation order and its start-up.
#include <memory>

#include "gradebook/analysiswindow.h"
#include "gradebook/journalwindow.h"
#include "gradebook/passwordwindow.h"
#include "gradebook/state.h"
#include "gradebook/statisticswindow.h"
#include "ui/program.h"

namespace gradebook {

class Program : public ui::Program {
 public:
  State state;
  JournalWindow journal{state};
  AnalysisWindow analysis;
  PasswordWindow password{state};
  StatisticsWindow statistics{state};

 private:
  void connect() override;
  void start() override;
};

std::unique_ptr<ui::Program> createProgram();

}  // namespace gradebook
