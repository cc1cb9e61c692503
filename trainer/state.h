#pragma once
// The trainer's program-wide state: what more than one window reads or
// changes. What only one window needs stays in that window.
#include <filesystem>
#include <string>

#include "common/config.h"
#include "common/roster.h"
#include "trainer/rosterfile.h"
#include "trainer/testfile.h"

namespace trainer {

struct State {
  // The folder current at start (putydir in the original): config.cfg and
  // uchzap.adm live here. The file dialogs move the current folder; this
  // one stays.
  std::filesystem::path programFolder;
  // config.cfg as read at start-up: parol (a verifier), putotch, putstbas,
  // podskaska, parolpritest, obshgrotkl.
  velmaro::Config config;
  velmaro::Roster roster;
  // Where the roster came from, and whether the file has changed since.
  RosterFile rosterFile;

  // True once the administrator password has been accepted in this run
  // (flagadmin in the original); it stays so until the program ends.
  bool adminMode = false;

  // The one test in memory: the main window loads it, the Monitor shows and
  // changes it.
  TestBase test;
  // True once a test load has succeeded in this run: before that there is
  // no test in memory and no attempt can start. `testMessage` keeps what the
  // failed load said, for the student who signs in and chooses no test.
  bool testLoaded = false;
  std::string testMessage;
  // The path the test in memory was loaded from, as given (a relative one
  // is the program folder's); empty before the first load.
  std::string testPath;
  // The test last chosen in the Monitor (putmontest in the original).
  std::string monitorTestPath;
};

}  // namespace trainer
