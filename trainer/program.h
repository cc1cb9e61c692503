#pragma once
// The trainer program: its state and its windows, created in this order.
#include <memory>

#include "trainer/aboutwindow.h"
#include "trainer/documentwindow.h"
#include "trainer/helpwindow.h"
#include "trainer/mainwindow.h"
#include "trainer/monitor.h"
#include "trainer/picturewindow.h"
#include "trainer/reportwindow.h"
#include "trainer/settingswindow.h"
#include "trainer/signinwindow.h"
#include "trainer/state.h"
#include "ui/program.h"

namespace trainer {

class Program : public ui::Program {
 public:
  State state;
  MainWindow mainWindow{state};
  HelpWindow help;
  AboutWindow about;
  SettingsWindow settings{state};
  SignInWindow signIn{state};
  ReportWindow report;
  DocumentWindow document;
  PictureWindow picture;
  MonitorWindow monitor{state};

 private:
  // Connects the windows' events to what answers them.
  void connect() override;
  // The windows' start-up.
  void start() override;
};

// Creates the trainer's windows and runs its start-up.
std::unique_ptr<ui::Program> createProgram();

}  // namespace trainer
