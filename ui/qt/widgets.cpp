/*
 * Lays out a form's window by hand, without a Qt layout, and paints captions, gauges and pictures.
 * The window's size follows from the client size plus the menu bar's height, and arrange() puts
 * bar and client area in place again after each change of either. The other widgets store what
 * their setters receive and call update(), so drawing happens later, in paintEvent, from the
 * stored values.
 */
#include "ui/qt/widgets.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <cmath>
#include <utility>

#include "ui/picture.h"
#include "ui/qt/convert.h"

namespace ui::qt {

// ---- FormWindow

FormWindow::FormWindow(std::function<void()> closeBox)
    : closeBox_(std::move(closeBox)), client_(new QWidget(this)) {
  client_->setObjectName(QStringLiteral("client"));
  client_->setAutoFillBackground(true);
}

void FormWindow::setMenuBar(QMenuBar* bar) {
  if (bar == menuBar_) return;
  // On the first call this is null and the delete does nothing; a null `bar` leaves the window
  // without a menu.
  delete menuBar_;
  menuBar_ = bar;
  if (menuBar_) {
    menuBar_->setParent(this);
    // A child added to a window already on screen stays hidden until it is shown itself.
    menuBar_->show();
  }
  arrange();
}

int FormWindow::menuHeight() const {
  // isHidden() asks about the bar itself, so its height counts before the window is shown, when
  // isVisible() would still be false.
  if (!menuBar_ || menuBar_->isHidden()) return 0;
  return menuBar_->sizeHint().height();
}

void FormWindow::setClientSize(int w, int h, bool fixed) {
  // A 300 x 200 client area under a 22 pixel bar makes a window of 300 x 222.
  const QSize total(std::max(1, w), std::max(1, h) + menuHeight());
  if (fixed) {
    setFixedSize(total);
  } else {
    // A fixed size left minimum and maximum equal; without opening both again, resize() would be
    // held to the old size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(total);
  }
  arrange();
}

void FormWindow::arrange() {
  const int mh = menuHeight();
  if (menuBar_) menuBar_->setGeometry(0, 0, width(), mh);
  client_->setGeometry(0, mh, width(), std::max(0, height() - mh));
}

void FormWindow::closeEvent(QCloseEvent* e) {
  e->ignore();
  closeBox_();
}

void FormWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  arrange();
}

// ---- PanelWidget

PanelWidget::PanelWidget(QWidget* parent) : QFrame(parent) {
  setAutoFillBackground(true);
  setBevel(true);
}

void PanelWidget::setCaption(const QString& s) {
  if (s == caption_) return;
  caption_ = s;
  update();
}

void PanelWidget::setBevel(bool bevel) {
  setFrameShape(bevel ? QFrame::Panel : QFrame::NoFrame);
  setFrameShadow(QFrame::Raised);
  setLineWidth(1);
}

void PanelWidget::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  if (caption_.isEmpty()) return;
  QPainter p(this);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  p.drawText(contentsRect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

// ---- GaugeWidget

GaugeWidget::GaugeWidget(QWidget* parent) : QWidget(parent) {}

void GaugeWidget::set(double fraction, Color back, Color fore) {
  fraction_ = std::clamp(fraction, 0.0, 1.0);
  back_ = qColor(back);
  fore_ = qColor(fore);
  update();
}

void GaugeWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect all = rect();
  p.fillRect(all, Qt::black);
  const QRect inner = all.adjusted(1, 1, -1, -1);
  if (inner.isEmpty()) return;
  p.fillRect(inner, back_);
  // Rounded to the nearest pixel: 0.5 of an inner width of 99 is 49.5 and fills 50.
  const int filled = static_cast<int>(std::lround(fraction_ * inner.width()));
  if (filled > 0) p.fillRect(QRect(inner.left(), inner.top(), filled, inner.height()), fore_);
}

// ---- ImageWidget

// In the format windows are drawn in, so that each drawing of it is a plain
// copy rather than a conversion of every pixel.
QImage toQImage(const Picture& pic) {
  if (pic.empty()) return {};
  // The image shares the picture's pixels (a copy of the picture keeps them
  // alive); the program's next drawing on its picture leaves these as they are.
  auto* keep = new Picture(pic);
  // The cleanup function deletes the copy when the last image sharing these pixels goes. Rows are
  // width * 4 bytes apart, without padding.
  return QImage(
      reinterpret_cast<const uchar*>(keep->pixels()), keep->width(), keep->height(), keep->width() * 4,
      QImage::Format_RGB32, [](void* p) { delete static_cast<Picture*>(p); }, keep);
}

ImageWidget::ImageWidget(QWidget* parent) : QWidget(parent) {}

void ImageWidget::setPicture(const Picture& pic, bool stretch) {
  image_ = toQImage(pic);
  stretch_ = stretch;
  update();
}

void ImageWidget::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter p(this);
  if (stretch_) p.drawImage(rect(), image_);
  else p.drawImage(QPoint(0, 0), image_);
}

}  // namespace ui::qt
