#include "ui/image.h"

#include <algorithm>

namespace ui {

Image::Image(Control* parent, std::string name) : Control(parent, std::move(name)) {
  setBounds(0, 0, 105, 105);
}

void Image::setPicture(Picture p) {
  picture_ = std::move(p);
  if (autoSize_ && !picture_.empty()) setBounds(left(), top(), picture_.width(), picture_.height());
  changed(Prop::Picture);
}

void Image::setAutoSize(bool v) {
  autoSize_ = v;
  if (autoSize_ && !picture_.empty()) setBounds(left(), top(), picture_.width(), picture_.height());
}

// Drawing on an image without a picture starts a white canvas of the
// control's size.
void Image::ensureCanvas() {
  if (picture_.empty()) picture_ = Picture(std::max(1, width()), std::max(1, height()));
}

void Image::fillRect(int x1, int y1, int x2, int y2, Color c) {
  // A rectangle over all of a canvas yet to be started starts it in its colour.
  const int w = std::max(1, width()), h = std::max(1, height());
  if (picture_.empty() && x1 <= 0 && y1 <= 0 && x2 >= w && y2 >= h) {
    picture_ = Picture(w, h, c);
  } else {
    ensureCanvas();
    picture_.fillRect(x1, y1, x2, y2, c);
  }
  changed(Prop::Picture);
}

void Image::draw(int x, int y, const Picture& p) {
  ensureCanvas();
  picture_.draw(x, y, p);
  changed(Prop::Picture);
}

void Image::drawEncoded(int x, int y, std::string_view bytes) {
  ensureCanvas();
  try {
    picture_.drawEncoded(x, y, bytes);
  } catch (...) {
    // Rows of a JPEG read before its fault are drawn.
    changed(Prop::Picture);
    throw;
  }
  changed(Prop::Picture);
}

void Image::fillEllipse(int x1, int y1, int x2, int y2, Color c) {
  ensureCanvas();
  picture_.fillEllipse(x1, y1, x2, y2, c);
  changed(Prop::Picture);
}

void Image::describe(PropertyList& out) const {
  Control::describe(out);
  out.emplace_back("PictureWidth", std::to_string(picture_.width()));
  out.emplace_back("PictureHeight", std::to_string(picture_.height()));
  out.emplace_back("Stretch", describeBool(stretch_));
  out.emplace_back("AutoSize", describeBool(autoSize_));
}

}  // namespace ui
