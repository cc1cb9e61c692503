#pragma once
// The image viewer: a question's picture beside the main window. Created
// once at start, shown (not modally) and hidden afterwards.
#include "ui/ui.h"

namespace trainer {

class Trainer;

class TForm9 : public ui::Form {
 public:
  explicit TForm9(Trainer& app);
  ui::Image Image1{this, "Image1"};

  // The picture's size as last loaded.
  int w = 0;
  int h = 0;

  // Loads the picture, records its size and shows the viewer.
  void showPicture(const ui::Picture& picture);
  // Each activation places the viewer by the main window's left edge.
  void FormActivate();
  void FormKeyPress(char& key);

 private:
  Trainer& app_;
};

}  // namespace trainer
