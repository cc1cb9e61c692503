// Buttons and bitmap buttons: a push button that never becomes the dialog's
// default by itself (it shows the model's default button); a bitmap
// button's glyph as its icon.
#include <QPushButton>

#include "ui/button.h"
#include "ui/qt/adapters/adapters.h"
#include "ui/qt/convert.h"
#include "ui/qt/widgets.h"

namespace ui::qt {

namespace {

// The glyph's bottom-left pixel is its see-through colour.
QIcon glyphIcon(const QImage& img) {
  QImage glyph = img.convertToFormat(QImage::Format_ARGB32);
  const QRgb clear = glyph.pixel(0, glyph.height() - 1);
  for (int y = 0; y < glyph.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(glyph.scanLine(y));
    for (int x = 0; x < glyph.width(); ++x)
      if (line[x] == clear) line[x] = qRgba(0, 0, 0, 0);
  }
  return QIcon(QPixmap::fromImage(glyph));
}

class ButtonAdapter final : public Adapter {
 public:
  QWidget* create(Control& c, QWidget* parent, bool live) const override {
    auto* w = new QPushButton(parent);
    w->setAutoDefault(false);
    if (live)
      QObject::connect(w, &QPushButton::clicked, w, [&c] {
        std::string why;
        c.userClick(why);
      });
    return w;
  }
  void apply(Control& c, QWidget* w, Prop p, bool all) const override {
    auto* b = static_cast<QPushButton*>(w);
    if (all || p == Prop::Caption) b->setText(qText(c.caption()));
    // The window's default button looks it; Enter reaches it through the
    // model, never through Qt's own default handling.
    if (all || p == Prop::Style) b->setDefault(static_cast<Button&>(c).isDefault());
    auto* bb = dynamic_cast<BitBtn*>(&c);
    if (!bb || !(all || p == Prop::Picture)) return;
    const QImage img = toQImage(bb->glyph());
    if (img.isNull()) {
      b->setIcon(QIcon());
    } else {
      b->setIcon(glyphIcon(img));
      b->setIconSize(img.size());
    }
  }
  bool reportsClicks() const override { return true; }
  bool fills(const Control&) const override { return true; }
};

}  // namespace

const Adapter& buttonAdapter() {
  static const ButtonAdapter a;
  return a;
}

}  // namespace ui::qt
