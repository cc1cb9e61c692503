#pragma once
// The installer: the welcome window, the licence and the target folder.
#include <memory>

#include "setup/licencewindow.h"
#include "setup/targetwindow.h"
#include "setup/welcomewindow.h"
#include "ui/program.h"

namespace setup {

class Program : public ui::Program {
 public:
  WelcomeWindow welcome;
  LicenceWindow licence;
  TargetWindow target;

 private:
  void connect() override;
  void start() override;
};

std::unique_ptr<ui::Program> createProgram();

}  // namespace setup
