#pragma once
// The widgets the Qt backend paints itself or arranges in its own way: the
// window of a form (menu bar over the client area), panels with a centred
// caption, the progress gauge, the picture area and the string grid.
#include <QAbstractTableModel>
#include <QFrame>
#include <QImage>
#include <QTableView>
#include <QWidget>
#include <functional>

#include "ui/types.h"

class QMenuBar;

namespace ui {
class Gauge;
class Picture;
class StringGrid;
}  // namespace ui

namespace ui::qt {

// A form's top-level window: an optional menu bar on top and the client
// area below it, the client area sized as the form says.
class FormWindow : public QWidget {
 public:
  FormWindow();
  QWidget* client() const { return client_; }
  QMenuBar* menuBar() const { return menuBar_; }
  // The bar is owned by the window; a new one replaces (and deletes) the old.
  void setMenuBar(QMenuBar* bar);
  // Sizes the window for a client area of w x h; fixed: the user cannot
  // resize it.
  void setClientSize(int w, int h, bool fixed);
  int menuHeight() const;

  // The close box; the event itself is always refused, the handler decides.
  std::function<void()> onCloseBox;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void arrange();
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

// The cells of a string grid, read from the grid itself.
class GridModel : public QAbstractTableModel {
 public:
  explicit GridModel(const StringGrid& grid, QObject* parent);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Grid rows above the model's rows: the first fixed row is shown as the
  // view's header, so that it stays in place while the rows scroll.
  int headerRows() const;
  // Row and column counts changed.
  void reload();
  // Texts, colours or the selected row changed.
  void refresh();

 private:
  const StringGrid& grid_;
};

// The grid view: rows and columns sized as the grid says; the first fixed
// row is the view's header in the fixed colour and stays put while the rest
// scroll; selection kept by the grid, mouse clicks reported by grid row.
class GridView : public QTableView {
 public:
  GridView(const StringGrid& grid, QWidget* parent);
  GridModel* gridModel() const { return model_; }
  // Column widths, row height and counts from the grid.
  void relayout();
  // Scrolls the selected row into view.
  void showRow(int row);

  std::function<void(int row, bool doubleClick)> onRowClick;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  const StringGrid& grid_;
  GridModel* model_;
};

// The highlight of selected grid cells.
inline constexpr Color highlight = Color::rgb(10, 36, 106);

}  // namespace ui::qt
