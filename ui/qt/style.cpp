#include "ui/qt/style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <optional>

namespace ui::qt {

namespace {

// A standard icon of the style, fetched when it is first drawn or measured.
// Fetching one reads its picture files, and the first such read loads every
// image format plugin of Qt: a menu bar asks for its overflow button's icon
// when it is made, although that button shows only on a window too narrow
// for its menus.
class LaterIconEngine final : public QIconEngine {
 public:
  LaterIconEngine(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

  void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(p, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QIconEngine* clone() const override { return new LaterIconEngine(*this); }
  QString key() const override { return QStringLiteral("velmaro-later"); }

 private:
  const QIcon& icon() {
    if (!icon_) icon_ = style_ ? style_->standardIcon(which_) : QIcon();
    return *icon_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  std::optional<QIcon> icon_;
};

class Look final : public QProxyStyle {
 public:
  explicit Look(QStyle* base) : QProxyStyle(base) {}

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
      return QIcon(new LaterIconEngine(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

}  // namespace

QStyle* createLook() {
  QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
  return fusion ? new Look(fusion) : nullptr;
}

}  // namespace ui::qt
