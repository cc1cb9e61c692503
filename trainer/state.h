#pragma once
// The trainer's program-wide state: the configuration, the roster, the
// requests waiting for the deferred-action pump, and what the windows share.
#include <filesystem>
#include <string>

#include "common/config.h"
#include "common/roster.h"

namespace trainer {

struct State {
  // The folder current at start: config.cfg and uchzap.adm live here. The
  // file dialogs move the current folder; this one stays.
  std::filesystem::path putydir;
  // config.cfg as read by `ldnasrt`: parol (a verifier), putotch, putstbas,
  // podskaska, parolpritest, obshgrotkl.
  velmaro::Config config;
  velmaro::Roster roster;

  // Requests to the deferred-action pump (MainWindow::Timer1Timer), in the
  // order it serves them.
  int flagmonconf = 0;
  int flagmonitor = 0;
  int flagvibor = 0;
  int flsekret = 0;
  int ZAPCONF = 0;
  int flagvbres = 0;
  int registr = 0;

  // 1 once the administrator password has been accepted in this run.
  int flagadmin = 0;
  // 1 while the photo show runs on the start screen.
  int flagfoto = 0;
  // The student's name and group at sign-in; the report's file name and
  // then its path while an attempt is finished.
  std::string nmsch;
  // The media folder of the loaded test.
  std::string papkamedia;
  // 1 while the shown question names a usable media file; its name; the
  // blink counter of the dot beside "Выбрать".
  int flagmedia = 0;
  std::string NMmedia;
  int migcount = 0;
  // The RTF resource the document window shows next; the resource written
  // out next, and during the photo show the photo shown.
  int k = 0;
  int nnn = 0;
  // The document the pump opens from the data folder.
  std::string NMres;
  // True once a test load has succeeded in this run: before that there is
  // no test in memory and no attempt can start. `testMessage` keeps what the
  // failed load said, for the student who tries to sign in.
  bool testLoaded = false;
  std::string testMessage;
  // The test last chosen in the Monitor.
  std::string putmontest;
};

}  // namespace trainer
