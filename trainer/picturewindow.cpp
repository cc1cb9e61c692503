#include "trainer/picturewindow.h"

#include "common/cp1251.h"
#include "trainer/windowcolor.h"

namespace trainer {

using namespace velmaro::literals;

PictureWindow::PictureWindow() : ui::Form("TForm9") {
  setCaption("Просмотр изображений"_w);
  setBounds(0, 26, 300, 250);
  setColor(kWindowColor);
  Image1.setBounds(8, 8, 105, 105);
  Image1.setAccessibleName("Рисунок к вопросу"_w);
  Image1.setAutoSize(true);
  onActivate = [this] { FormActivate(); };
  onKeyPress = [this](char& key) { FormKeyPress(key); };
}

void PictureWindow::showPicture(const ui::Picture& picture) {
  Image1.setPicture(picture);
  pictureWidth_ = picture.width();
  pictureHeight_ = picture.height();
  setHeight(pictureHeight_ + 50);
  setWidth(pictureWidth_ + 30);
  showForm();
}

// Its right edge lies 781 pixels right of the main window's left edge; the
// top edge stays where it is.
void PictureWindow::FormActivate() {
  const int ownerLeftEdge = ownerLeft ? ownerLeft() : 0;
  setBounds(ownerLeftEdge + 761 - pictureWidth_, top(), pictureWidth_ + 20, pictureHeight_ + 50);
}

void PictureWindow::FormKeyPress(char& key) { ui::fire(onKey, key); }

}  // namespace trainer
