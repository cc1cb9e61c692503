#include "trainer/form9.h"

#include "common/cp1251.h"
#include "trainer/trainer.h"

namespace trainer {

using namespace velmaro::literals;

TForm9::TForm9(Trainer& app) : ui::Form("TForm9"), app_(app) {
  setCaption("Просмотр изображений"_w);
  setBounds(0, 26, 300, 250);
  setColor(ui::Color::rgb(99, 138, 165));
  Image1.setBounds(8, 8, 105, 105);
  Image1.setAutoSize(true);
  onActivate = [this] { FormActivate(); };
  onKeyPress = [this](char& key) { FormKeyPress(key); };
}

void TForm9::showPicture(const ui::Picture& picture) {
  Image1.setPicture(picture);
  w = picture.width();
  h = picture.height();
  setHeight(h + 50);
  setWidth(w + 30);
  showForm();
}

// Its right edge lies 781 pixels right of the main window's left edge; the
// top edge stays where it is.
void TForm9::FormActivate() { setBounds(app_.Form1.left() + 761 - w, top(), w + 20, h + 50); }

void TForm9::FormKeyPress(char& key) { app_.Form1.viewerKey(key); }

}  // namespace trainer
