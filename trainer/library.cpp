// The reference library: documents shown in the document window, Word
// documents written to the data folder and opened a little later by the
// pump, and the photo show with its music on the start screen.
#include <fstream>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "common/usererror.h"
#include "platform/folders.h"
#include "trainer/library.h"
#include "trainer/mainwindow.h"
#include "trainer/resources.h"
#include "trainer/state.h"

namespace trainer {

using namespace velmaro::literals;

// Shows the next document in the document window, replacing what it held.
void MainWindow::showNextDocument() { ui::fire(onDocument, res::resource(nextDocument_)); }

void MainWindow::showDocument(int resource) {
  nextDocument_ = resource;
  showNextDocument();
}

// Writes the resource whole into the data folder under the Word document's
// name, after ending the photo show.
velmaro::Status MainWindow::writeOutDocument(int resource) {
  endPhotoShow();
  const std::filesystem::path file = platform::dataFolder() / velmaro::pathFrom1251(wordDocument_);
  const std::string_view bytes = res::resource(resource);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) out.close();
  if (!out) return velmaro::Status::failure("Cannot create file " + velmaro::pathTo1251(file));
  return {};
}

// The document opens about four seconds after the choice; a second choice
// while one waits replaces the name and keeps the first choice's moment.
// A document that cannot be written is not opened.
velmaro::Status MainWindow::openWordDocument(int resource, const char* fileName) {
  wordDocument_ = fileName;
  if (velmaro::Status written = writeOutDocument(resource); !written) return written;
  if (requested(PumpAction::OpenWordDocument)) return {};
  request(PumpAction::OpenWordDocument, 4000);
  return {};
}

void MainWindow::libraryEntryClick(const LibraryEntry& entry) {
  if (entry.fileName) velmaro::failIf(openWordDocument(entry.resource, entry.fileName));
  else showDocument(entry.resource);
}

void MainWindow::startPhotoShow() {
  Panel1.show();
  Image1.setAutoSize(false);
  Image1.setBounds(0, 0, Panel1.width(), Panel1.height());
  Image1.setStretch(true);
  shownPhoto_ = kFirstShownPhoto;
  photoShowRunning_ = true;
  Timer2.setInterval(8000);
  Timer2.start();
  drawPhoto();
  MediaPlayer1.close();
  MediaPlayer1.setFileName(velmaro::pathTo1251(platform::dataFolder() / kMusicFile));
  MediaPlayer1.open();
  MediaPlayer1.play();
}

void MainWindow::drawPhoto() { Image1.drawEncoded(0, 0, res::resource(shownPhoto_)); }

void MainWindow::showNextPhoto() {
  if (++shownPhoto_ > kLastPhoto) shownPhoto_ = kFirstPhoto;
  drawPhoto();
}

// The last photo stays and the music plays on. Outside an attempt the
// timer has nothing more to do; during one its ticks count down again.
void MainWindow::endPhotoShow() {
  if (!photoShowRunning_) return;
  photoShowRunning_ = false;
  if (!attempt_.countdown.running) Timer2.stop();
}

// No operation of the system writes the show's music into the data folder,
// so the trainer puts its own piece there when none is present.
void MainWindow::provideMusic() {
  const std::filesystem::path music = platform::dataFolder() / kMusicFile;
  std::error_code ec;
  if (std::filesystem::exists(music, ec)) return;
  // Without it the show runs silent: music is no reason for an error box.
  (void)velmaro::writeFileAtomic(music, res::resource(kMusicResource));
}

// A hidden phrase typed into the settings window: its document is shown
// through the pump (the timer keeps its interval).
void MainWindow::showHiddenDocument(int resource) {
  nextDocument_ = resource;
  request(PumpAction::ShowHiddenDocument);
}

}  // namespace trainer
