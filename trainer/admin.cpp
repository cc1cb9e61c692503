// The main window's administration: administrator mode, the shared
// test-file chooser as the settings window and the Monitor use it, and the
// commands that start the companion programs.
#include "platform/shell.h"
#include "trainer/form1.h"
#include "trainer/globals.h"

namespace trainer {

void TForm1::adminMode() {
  N9.setEnabled(true);
  N27.setEnabled(true);
  N28.setEnabled(true);
}

std::string TForm1::runChooser(bool emptyFirst) {
  if (emptyFirst) OpenDialog1.setFileName({});
  OpenDialog1.execute();
  return OpenDialog1.fileName();
}

// The companion programs start in the program folder, where they find
// config.cfg and uchzap.adm, whichever folder a chooser has left current.
// Nothing is said when one is missing or does not start.
void TForm1::N27Click() { (void)platform::shell().startProgram(g_.putydir / "roster", g_.putydir); }

void TForm1::N34Click() { (void)platform::shell().startProgram(g_.putydir / "gradebook", g_.putydir); }

}  // namespace trainer
