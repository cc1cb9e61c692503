#pragma once
// The image viewer: a question's picture beside the main window. Created
// once at start, shown (not modally) and hidden afterwards.
#include <functional>

#include "ui/ui.h"

namespace trainer {

class PictureWindow : public ui::Form {
 public:
  PictureWindow();
  ui::Image Image1{this, "Image1"};

  // Loads the picture, records its size and shows the viewer.
  void showPicture(const ui::Picture& picture);
  // Each activation places the viewer by the main window's left edge.
  void FormActivate();
  void FormKeyPress(char& key);

  // Events, connected by the program.
  // A key typed while the viewer is active.
  std::function<void(char key)> onKey;
  // Not an event but a question the program answers: the left edge of the
  // window the viewer stands beside.
  std::function<int()> ownerLeft;

 private:
  // The picture's size as last loaded.
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
};

}  // namespace trainer
