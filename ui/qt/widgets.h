#pragma once
// The widgets the Qt backend paints itself or arranges in its own way: the
// window of a form (menu bar over the client area), panels with a centred
// caption, the progress gauge and the picture area. The string grid's view
// is its adapter's (adapters/grid.cpp).
#include <QFrame>
#include <QImage>
#include <QWidget>
#include <functional>

#include "ui/types.h"

class QMenuBar;

namespace ui {
class Gauge;
class Picture;
}  // namespace ui

namespace ui::qt {

// A form's top-level window: an optional menu bar on top and the client
// area below it, the client area sized as the form says.
class FormWindow : public QWidget {
 public:
  // The close box never closes the window by itself: the event is refused
  // and `closeBox` runs. It is the backend telling the form of the click;
  // the form then raises its own events (close query, close) through the
  // dispatcher, so it is no event of the window layer itself.
  explicit FormWindow(std::function<void()> closeBox);
  QWidget* client() const { return client_; }
  // The bar is owned by the window; a new one replaces (and deletes) the old.
  void setMenuBar(QMenuBar* bar);
  // Sizes the window for a client area of w x h; fixed: the user cannot
  // resize it.
  void setClientSize(int w, int h, bool fixed);
  int menuHeight() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void arrange();
  std::function<void()> closeBox_;
  QWidget* client_;
  QMenuBar* menuBar_ = nullptr;
};

// A panel: its colour, an optional raised bevel and the caption centred.
class PanelWidget : public QFrame {
 public:
  explicit PanelWidget(QWidget* parent);
  void setCaption(const QString& s);
  void setBevel(bool bevel);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString caption_;
};

// The progress gauge: the filled share in the bar colour from the left, the
// rest in the control's colour, a one-pixel frame around.
class GaugeWidget : public QWidget {
 public:
  explicit GaugeWidget(QWidget* parent);
  void set(double fraction, Color back, Color fore);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  double fraction_ = 0;
  QColor back_, fore_;
};

// A picture area: the picture at the top left, or scaled to the whole area;
// where there is no picture the parent shows through.
class ImageWidget : public QWidget {
 public:
  explicit ImageWidget(QWidget* parent);
  void setPicture(const Picture& p, bool stretch);
  const QImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QImage image_;
  bool stretch_ = false;
};

QImage toQImage(const Picture& p);

}  // namespace ui::qt
