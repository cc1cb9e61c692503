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

// The journal for people, on the desktop: its collections run beside the
// window, which stays alive and shows their progress.
class DesktopProgram : public Program {
 public:
  DesktopProgram() { journal.collectInBackground(true); }
};

// The journal whose collections finish in the handler that starts them (the
// scenario player's and the tests'), and the desktop's.
std::unique_ptr<ui::Program> createProgram();
std::unique_ptr<ui::Program> createDesktopProgram();

}  // namespace gradebook
