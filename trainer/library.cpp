// The reference library: documents shown in the document window, Word
// documents written to the data folder and opened a little later by the
// pump, and the photo show with its music on the start screen.
#include <fstream>
#include <stdexcept>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "platform/folders.h"
#include "trainer/form1.h"
#include "trainer/globals.h"
#include "trainer/library.h"
#include "trainer/resources.h"

namespace trainer {

using namespace velmaro::literals;

// Shows RTF resource k in the document window, replacing what it held.
void TForm1::loadtxt() {
  if (onDocument) onDocument(res::resource(g_.k));
}

void TForm1::showDocument(int resource) {
  g_.k = resource;
  loadtxt();
}

// Writes resource nnn whole into the data folder as NMres, after ending the
// photo show.
void TForm1::vivfile() {
  Globals& g = g_;
  fotoEnd();
  const std::filesystem::path file = platform::dataFolder() / velmaro::pathFrom1251(g.NMres);
  const std::string_view bytes = res::resource(g.nnn);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) out.close();
  if (!out) throw std::runtime_error("Cannot create file " + file.string());
}

// The document opens about four seconds after the choice; a second choice
// while one waits replaces the name and keeps the first choice's moment.
void TForm1::openWordDocument(int resource, const char* fileName) {
  Globals& g = g_;
  g.nnn = resource;
  g.NMres = fileName;
  vivfile();
  if (g.flagvbres == 1) return;
  g.flagvbres = 1;
  requestPump(4000);
}

void TForm1::libraryEntry(const LibraryEntry& entry) {
  if (entry.fileName) openWordDocument(entry.resource, entry.fileName);
  else showDocument(entry.resource);
}

void TForm1::fotoStart() {
  Globals& g = g_;
  Panel1.show();
  Image1.setAutoSize(false);
  Image1.setBounds(0, 0, Panel1.width(), Panel1.height());
  Image1.setStretch(true);
  g.nnn = kFirstShownPhoto;
  g.flagfoto = 1;
  Timer2.setInterval(8000);
  Timer2.start();
  fotoDraw();
  MediaPlayer1.close();
  MediaPlayer1.setFileName(velmaro::pathTo1251(platform::dataFolder() / kMusicFile));
  MediaPlayer1.open();
  MediaPlayer1.play();
}

void TForm1::fotoDraw() { Image1.drawEncoded(0, 0, res::resource(g_.nnn)); }

void TForm1::fotoTick() {
  Globals& g = g_;
  if (++g.nnn > kLastPhoto) g.nnn = kFirstPhoto;
  fotoDraw();
}

// The last photo stays and the music plays on. Outside an attempt the
// timer has nothing more to do; during one its ticks count down again.
void TForm1::fotoEnd() {
  Globals& g = g_;
  if (g.flagfoto != 1) return;
  g.flagfoto = 0;
  if (!countdownRunning) Timer2.stop();
}

// No operation of the system writes the show's music into the data folder,
// so the trainer puts its own piece there when none is present.
void TForm1::provideMusic() {
  const std::filesystem::path music = platform::dataFolder() / kMusicFile;
  std::error_code ec;
  if (std::filesystem::exists(music, ec)) return;
  (void)velmaro::writeFileAtomic(music, res::resource(kMusicResource));
}

// The settings window's first test of its password box: a hidden phrase
// raises the pump's request for its document (the timer keeps its
// interval) and the window closes without testing the password.
bool TForm1::hiddenPhrase(const std::string& text) {
  const int resource = hiddenDocument(text);
  if (resource == 0) return false;
  g_.k = resource;
  g_.flsekret = 1;
  Timer1.start();
  return true;
}

}  // namespace trainer
