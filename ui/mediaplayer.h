#pragma once
// A media player: close, file name, open, play. It plays through the sound
// device in the background; a file that cannot be opened or played throws
// the device's error, which the dispatcher shows in a message box.
#include "ui/control.h"

namespace ui {

class MediaPlayer : public Control {
 public:
  enum class Mode { Closed, Open, Playing };

  MediaPlayer(Control* parent, std::string name);
  ~MediaPlayer() override;
  const char* kindName() const override { return "MediaPlayer"; }
  bool captionNames() const override { return false; }

  const Text& fileName() const { return fileName_; }
  void setFileName(const Text& v) {
    fileName_ = v;
    changed(Prop::Caption);
  }
  void open();
  void play();
  void close();
  // Playing while the piece sounds; Open again once it has ended.
  Mode mode() const;

  void describe(PropertyList& out) const override;

 private:
  Text fileName_;
  bool open_ = false;
  bool started_ = false;
};

}  // namespace ui
