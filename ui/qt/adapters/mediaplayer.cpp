// Media players: the sound itself is played by the model through the sound
// device; on screen the player is an empty area of its place and size
// (the trainer keeps its player hidden).
#include <QWidget>

#include "ui/mediaplayer.h"
#include "ui/qt/adapters/adapters.h"

namespace ui::qt {

namespace {

class MediaPlayerAdapter final : public Adapter {
 public:
  QWidget* create(Control&, QWidget* parent, bool) const override { return new QWidget(parent); }
  void apply(Control&, QWidget*, Prop, bool) const override {}
};

}  // namespace

const Adapter& mediaPlayerAdapter() {
  static const MediaPlayerAdapter a;
  return a;
}

}  // namespace ui::qt
