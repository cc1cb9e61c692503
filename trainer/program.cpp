#include "trainer/program.h"

#include "trainer/trainer.h"

namespace trainer {

// Start-up touches only the main window and the program's state.
void Trainer::start() { Form1.FormCreate(); }

void Trainer::connect() {
  // The settings window.
  Form1.N8.onClick = [this] { Form4.showModal(); };
  Form4.onAdminMode = [this] { Form1.adminMode(); };
  Form4.chooseFile = [this](bool emptyFirst) { return Form1.runChooser(emptyFirst); };
  Form4.requestPump = [this] { Form1.requestPump(); };
  Form1.onChooserFolderChange = [this] { Form4.OpenDialog1FolderChange(); };
  // A hidden phrase in the password box opens its document through the pump.
  Form4.onHiddenPhrase = [this](const std::string& typed) { return Form1.hiddenPhrase(typed); };

  // The Monitor.
  Form1.N39.onClick = [this] { Form10.showModal(); };
  Form10.chooseFile = [this](bool emptyFirst) { return Form1.runChooser(emptyFirst); };
  Form10.requestPump = [this](int interval) { Form1.requestPump(interval); };
  Form1.onMonitorLoaded = [this](bool loaded) { Form10.showTest(loaded); };

  // Sign-in.
  Form1.onSignIn = [this] { Form5.showModal(); };
  Form5.onSignedIn = [this](const std::string& name, const std::string& group, bool fromRoster) {
    Form1.signedIn(name, group, fromRoster);
  };

  // The report text, held by the report window.
  Form1.N5.onClick = [this] { Form6.showModal(); };
  Form1.onReportCleared = [this] { Form6.clearReport(); };
  Form1.onReportLine = [this](const std::string& line) { Form6.addReportLine(line); };
  Form1.reportText = [this] { return Form6.reportText(); };

  // Help, about, the document window and the image viewer.
  Form1.N26.onClick = [this] { Form2.showModal(); };
  Form1.N11.onClick = [this] { Form3.showModal(); };
  Form1.onDocument = [this](std::string_view rtf) {
    Form8.loadDocument(rtf);
    Form8.showModal();
  };
  Form1.onPicture = [this](const ui::Picture& picture) { Form9.showPicture(picture); };
  Form9.ownerLeft = [this] { return Form1.left(); };
  Form9.onKey = [this](char key) { Form1.viewerKey(key); };
}

std::unique_ptr<ui::Program> createProgram() { return ui::makeProgram<Trainer>(); }

}  // namespace trainer
