// Images: the picture, stretched or not; the area shows through around it.
#include "ui/image.h"
#include "ui/qt/adapters/adapters.h"
#include "ui/qt/widgets.h"

namespace ui::qt {

namespace {

class ImageAdapter final : public Adapter {
 public:
  QWidget* create(Control&, QWidget* parent, bool) const override { return new ImageWidget(parent); }
  void apply(Control& c, QWidget* w, Prop p, bool all) const override {
    auto& im = static_cast<Image&>(c);
    if (all || p == Prop::Picture || p == Prop::Geometry)
      static_cast<ImageWidget*>(w)->setPicture(im.picture(), im.stretch());
  }
  bool fills(const Control&) const override { return false; }
};

}  // namespace

const Adapter& imageAdapter() {
  static const ImageAdapter a;
  return a;
}

}  // namespace ui::qt
