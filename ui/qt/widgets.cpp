#include "ui/qt/widgets.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "ui/picture.h"
#include "ui/qt/convert.h"
#include "ui/stringgrid.h"

namespace ui::qt {

// ---- FormWindow

FormWindow::FormWindow() : client_(new QWidget(this)) {
  client_->setObjectName(QStringLiteral("client"));
  client_->setAutoFillBackground(true);
}

void FormWindow::setMenuBar(QMenuBar* bar) {
  if (bar == menuBar_) return;
  delete menuBar_;
  menuBar_ = bar;
  if (menuBar_) {
    menuBar_->setParent(this);
    menuBar_->show();
  }
  arrange();
}

int FormWindow::menuHeight() const {
  if (!menuBar_ || menuBar_->isHidden()) return 0;
  return menuBar_->sizeHint().height();
}

void FormWindow::setClientSize(int w, int h, bool fixed) {
  const QSize total(std::max(1, w), std::max(1, h) + menuHeight());
  if (fixed) {
    setFixedSize(total);
  } else {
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
  if (onCloseBox) onCloseBox();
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
  const int filled = static_cast<int>(std::lround(fraction_ * inner.width()));
  if (filled > 0) p.fillRect(QRect(inner.left(), inner.top(), filled, inner.height()), fore_);
}

// ---- ImageWidget

QImage toQImage(const Picture& pic) {
  if (pic.empty()) return {};
  QImage view(pic.rgb().data(), pic.width(), pic.height(), pic.width() * 3, QImage::Format_RGB888);
  return view.copy();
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

// ---- GridModel

GridModel::GridModel(const StringGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

int GridModel::headerRows() const { return grid_.fixedRows() > 0 ? 1 : 0; }

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, grid_.rowCount() - headerRows());
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, grid_.colCount());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row() + headerRows(), col = index.column();
  const bool fixed = row < grid_.fixedRows() || col < grid_.fixedCols();
  const bool selected = !fixed && row == grid_.row() && (grid_.rowSelect() ? true : col == grid_.fixedCols());
  switch (role) {
    case Qt::DisplayRole:
      return qText(grid_.cell(col, row));
    case Qt::BackgroundRole:
      return QBrush(qColor(selected ? highlight : fixed ? grid_.fixedColor() : grid_.color()));
    case Qt::ForegroundRole:
      return QBrush(selected ? QColor(Qt::white) : qColor(grid_.font().color));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || !headerRows()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return qText(grid_.cell(section, 0));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

void GridModel::reload() {
  beginResetModel();
  endResetModel();
}

void GridModel::refresh() {
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  if (headerRows() && columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// ---- GridView

GridView::GridView(const StringGrid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new GridModel(grid, this)) {
  setModel(model_);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setCornerButtonEnabled(false);
  setShowGrid(true);
  relayout();
}

// A grid line of one pixel follows every row and column, as the grid's
// sizes do not include it.
void GridView::relayout() {
  verticalHeader()->setDefaultSectionSize(std::max(1, grid_.defaultRowHeight() + 1));
  QHeaderView* header = horizontalHeader();
  header->setVisible(model_->headerRows() > 0);
  header->setFixedHeight(std::max(1, grid_.defaultRowHeight() + 1));
  header->setFont(qFont(grid_.font()));
  header->setStyleSheet(QString("QHeaderView::section { background-color: %1; color: %2; border: none;"
                                " border-right: 1px solid #808080; border-bottom: 1px solid #808080;"
                                " padding: 0 2px; }")
                            .arg(qColor(grid_.fixedColor()).name(), qColor(grid_.font().color).name()));
  for (int c = 0; c < grid_.colCount(); ++c)
    horizontalHeader()->resizeSection(c, std::max(1, grid_.colWidth(c) + 1));
}

void GridView::showRow(int row) {
  row -= model_->headerRows();
  if (row >= 0 && row < model_->rowCount())
    scrollTo(model_->index(row, std::max(0, std::min(grid_.fixedCols(), model_->columnCount() - 1))));
}

void GridView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  const int row = rowAt(e->position().toPoint().y());
  if (row >= 0 && onRowClick) onRowClick(row + model_->headerRows(), false);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const int row = rowAt(e->position().toPoint().y());
  if (row >= 0 && onRowClick) onRowClick(row + model_->headerRows(), true);
}

void GridView::mouseMoveEvent(QMouseEvent*) {}

}  // namespace ui::qt
