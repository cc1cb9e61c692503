#include "trainer/program.h"

#include "trainer/trainer.h"

namespace trainer {

// Every window exists and is connected before the main window's start-up
// runs; start-up itself touches only the main window and the program's state.
Trainer::Trainer() {
  connect();
  Form1.FormCreate();
}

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
}

std::unique_ptr<ui::Program> createProgram() { return std::make_unique<Trainer>(); }

}  // namespace trainer
