/*
 * Drives the sound device and tracks its state in two flags, one for an open file and one for a
 * started piece. `play` opens the file on demand.
 */
#include "ui/mediaplayer.h"

#include "common/textfile.h"
#include "ui/sound.h"

namespace ui {

MediaPlayer::MediaPlayer(Control* parent, std::string name) : Control(parent, std::move(name)) {
  setBounds(0, 0, 253, 30);
}

MediaPlayer::~MediaPlayer() {
  if (open_) soundDevice().close();
}

void MediaPlayer::open() {
  if (open_) close();
  soundDevice().open(velmaro::pathFrom1251(fileName_));
  // Set only after the device has opened the file: if that throws, the player still counts as
  // closed.
  open_ = true;
  changed(Prop::Progress);
}

void MediaPlayer::play() {
  if (!open_) open();
  soundDevice().play();
  started_ = true;
  changed(Prop::Progress);
}

void MediaPlayer::close() {
  if (open_) soundDevice().close();
  open_ = false;
  started_ = false;
  changed(Prop::Progress);
}

MediaPlayer::Mode MediaPlayer::mode() const {
  if (!open_) return Mode::Closed;
  // `started_` stays set when the piece ends, so the device decides whether it still sounds.
  return started_ && soundDevice().playing() ? Mode::Playing : Mode::Open;
}

void MediaPlayer::describe(PropertyList& out) const {
  Control::describe(out);
  out.emplace_back("FileName", describeText(fileName_));
  const Mode m = mode();
  out.emplace_back("Mode", m == Mode::Closed ? "closed" : m == Mode::Open ? "open" : "playing");
}

}  // namespace ui
