#pragma once
#include "ui/control.h"
#include "ui/picture.h"

namespace ui {

// A picture area with a canvas. Drawing on an empty image starts a canvas of
// the control's size; with auto-size the control takes its picture's size;
// with stretch the picture is shown scaled to the control.
class Image : public Control {
 public:
  Image(Control* parent, std::string name);
  const char* kindName() const override { return "Image"; }

  const Picture& picture() const { return picture_; }
  void setPicture(Picture p);

  // Canvas drawing.
  void fillRect(int x1, int y1, int x2, int y2, Color c);
  void draw(int x, int y, const Picture& p);
  // A JPEG or BMP picture given by its file's bytes (Picture::drawEncoded).
  void drawEncoded(int x, int y, std::string_view bytes);
  void fillEllipse(int x1, int y1, int x2, int y2, Color c);

  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool v);
  bool stretch() const { return stretch_; }
  void setStretch(bool v) {
    stretch_ = v;
    changed(Prop::Picture);
  }

  void describe(PropertyList& out) const override;

 private:
  void ensureCanvas();
  Picture picture_;
  bool autoSize_ = false;
  bool stretch_ = false;
};

}  // namespace ui
