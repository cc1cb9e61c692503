// Question media on the main window: the search for a file reference at
// every countdown tick, the blinking dot beside "Выбрать", and the button.
#include <string>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "common/usererror.h"
#include "platform/shell.h"
#include "trainer/mainwindow.h"
#include "trainer/media.h"
#include "trainer/questionpicture.h"
#include "trainer/state.h"
#include "trainer/windowcolor.h"

namespace trainer {

using namespace velmaro::literals;

namespace {
constexpr ui::Color kDotLit = ui::Color::rgb(0, 255, 0);
// The dark dot is drawn in the window's colour: it is not seen.
constexpr ui::Color kDotDark = kWindowColor;
}  // namespace

void MainWindow::drawMediaDot(bool lit) { canvasEllipse(620, 395, 638, 412, lit ? kDotLit : kDotDark); }

void MainWindow::searchQuestionMedia() {
  Timer2.setInterval(500);
  const MediaReference found = findMediaReference(attempt_.questionText);
  if (found.result == MediaSearch::Found) {
    mediaName_ = found.name;
    BitBtn1.setEnabled(true);
    mediaFound_ = true;
  } else {
    mediaFound_ = false;
    BitBtn1.setEnabled(false);
    drawMediaDot(false);
  }
}

// One blink step: lit on even counts, dark on odd ones; at a tick every half
// second the dot is lit for half a second and dark for half a second.
void MainWindow::blinkMediaDot() {
  ++blinkCount_;
  if (blinkCount_ == 100) blinkCount_ = 2;
  drawMediaDot(blinkCount_ % 2 == 0);
}

void MainWindow::BitBtn1Click() {
  const std::filesystem::path file = velmaro::pathFrom1251(mediaFolder_) / velmaro::pathFrom1251(mediaName_);
  switch (mediaKind(mediaName_)) {
    case MediaKind::Sound:
      MediaPlayer1.close();
      MediaPlayer1.setFileName(velmaro::pathTo1251(file));
      MediaPlayer1.open();
      MediaPlayer1.play();
      return;
    case MediaKind::Picture:
      ui::fire(onPicture, loadQuestionPicture(file));
      return;
    case MediaKind::Other:
      platform::shell().openDocument(file);
      return;
  }
}

// A key typed in the image viewer: a digit answers a waiting question as
// its button would; then the next-question button takes the focus if it can.
void MainWindow::viewerKey(char key) {
  if (attempt_.question == QuestionState::Waiting && key >= '1' && key <= '4') answerClick(key - '0');
  if (Button5.enabled() && Button5.visible()) Button5.setFocus();
}

}  // namespace trainer
