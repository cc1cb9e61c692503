// The reference library: documents shown in the document window, Word
// documents written to the data folder and opened a little later by the
// pump, and the photo show with its music on the start screen.
#include <fstream>
#include <stdexcept>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "platform/folders.h"
#include "trainer/library.h"
#include "trainer/mainwindow.h"
#include "trainer/resources.h"
#include "trainer/state.h"

namespace trainer {

using namespace velmaro::literals;

// Shows RTF resource k in the document window, replacing what it held.
void MainWindow::loadtxt() {
  if (onDocument) onDocument(res::resource(state_.k));
}

void MainWindow::showDocument(int resource) {
  state_.k = resource;
  loadtxt();
}

// Writes resource nnn whole into the data folder as NMres, after ending the
// photo show.
void MainWindow::vivfile() {
  State& state = state_;
  fotoEnd();
  const std::filesystem::path file = platform::dataFolder() / velmaro::pathFrom1251(state.NMres);
  const std::string_view bytes = res::resource(state.nnn);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) out.close();
  if (!out) throw std::runtime_error("Cannot create file " + file.string());
}

// The document opens about four seconds after the choice; a second choice
// while one waits replaces the name and keeps the first choice's moment.
void MainWindow::openWordDocument(int resource, const char* fileName) {
  State& state = state_;
  state.nnn = resource;
  state.NMres = fileName;
  vivfile();
  if (state.flagvbres == 1) return;
  state.flagvbres = 1;
  requestPump(4000);
}

void MainWindow::libraryEntry(const LibraryEntry& entry) {
  if (entry.fileName) openWordDocument(entry.resource, entry.fileName);
  else showDocument(entry.resource);
}

void MainWindow::fotoStart() {
  State& state = state_;
  Panel1.show();
  Image1.setAutoSize(false);
  Image1.setBounds(0, 0, Panel1.width(), Panel1.height());
  Image1.setStretch(true);
  state.nnn = kFirstShownPhoto;
  state.flagfoto = 1;
  Timer2.setInterval(8000);
  Timer2.start();
  fotoDraw();
  MediaPlayer1.close();
  MediaPlayer1.setFileName(velmaro::pathTo1251(platform::dataFolder() / kMusicFile));
  MediaPlayer1.open();
  MediaPlayer1.play();
}

void MainWindow::fotoDraw() { Image1.drawEncoded(0, 0, res::resource(state_.nnn)); }

void MainWindow::fotoTick() {
  State& state = state_;
  if (++state.nnn > kLastPhoto) state.nnn = kFirstPhoto;
  fotoDraw();
}

// The last photo stays and the music plays on. Outside an attempt the
// timer has nothing more to do; during one its ticks count down again.
void MainWindow::fotoEnd() {
  State& state = state_;
  if (state.flagfoto != 1) return;
  state.flagfoto = 0;
  if (!countdownRunning) Timer2.stop();
}

// No operation of the system writes the show's music into the data folder,
// so the trainer puts its own piece there when none is present.
void MainWindow::provideMusic() {
  const std::filesystem::path music = platform::dataFolder() / kMusicFile;
  std::error_code ec;
  if (std::filesystem::exists(music, ec)) return;
  (void)velmaro::writeFileAtomic(music, res::resource(kMusicResource));
}

// The settings window's first test of its password box: a hidden phrase
// raises the pump's request for its document (the timer keeps its
// interval) and the window closes without testing the password.
bool MainWindow::hiddenPhrase(const std::string& text) {
  const int resource = hiddenDocument(text);
  if (resource == 0) return false;
  state_.k = resource;
  state_.flsekret = 1;
  Timer1.start();
  return true;
}

}  // namespace trainer
