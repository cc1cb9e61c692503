// String grids: a table view over the grid's cells; clicks and the moving
// keys select rows through the model. Changes of the grid are gathered and
// shown once per turn of the event loop, so a grid rewritten cell by cell
// (or a list of 200,000 rows sorted) costs the view one model change, not
// one a cell.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "ui/qt/adapters/adapters.h"
#include "ui/qt/convert.h"
#include "ui/stringgrid.h"

namespace ui::qt {

namespace {

// The highlight of selected grid cells.
constexpr Color highlight = Color::rgb(10, 36, 106);

// The cells of a string grid, read from the grid itself. The row and column
// counts are the ones last announced to the view, so that the view never
// hears of rows the model has not told it about.
class GridModel final : public QAbstractTableModel {
 public:
  GridModel(const StringGrid& grid, QObject* parent)
      : QAbstractTableModel(parent),
        grid_(grid),
        lifetime_(grid.lifetime()),
        rows_(std::max(0, grid.rowCount() - headerRows())),
        cols_(std::max(0, grid.colCount())) {}

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || !alive()) return {};
    const int row = index.row() + headerRows(), col = index.column();
    const bool fixed = row < grid_.fixedRows() || col < grid_.fixedCols();
    const bool selected = !fixed && row == grid_.row() && (grid_.rowSelect() || col == grid_.fixedCols());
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

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || !alive() || !headerRows()) return {};
    switch (role) {
      case Qt::DisplayRole:
        return qText(grid_.cell(section, 0));
      case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
      default:
        return {};
    }
  }

  // Grid rows above the model's rows: the first fixed row is shown as the
  // view's header, so that it stays in place while the rows scroll.
  int headerRows() const { return grid_.fixedRows() > 0 ? 1 : 0; }

  // Row or column counts changed: one model reset.
  void reload() {
    beginResetModel();
    rows_ = std::max(0, grid_.rowCount() - headerRows());
    cols_ = std::max(0, grid_.colCount());
    endResetModel();
  }

  // The texts of grid rows first..last changed: the header row as one
  // header change, the others as one ranged data change.
  void rowsChanged(int first, int last) {
    if (cols_ <= 0) return;
    const int h = headerRows();
    if (h && first < h) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    first = std::max(first - h, 0);
    last = std::min(last - h, rows_ - 1);
    if (first <= last) emit dataChanged(index(first, 0), index(last, cols_ - 1));
  }

  // Colours, fonts or the selected row: every row drawn again.
  void refresh() {
    if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
  }

  // False once the grid is gone (a window closed after its form's controls):
  // nothing more is read from it.
  bool alive() const { return !lifetime_.expired(); }

 private:
  const StringGrid& grid_;
  std::weak_ptr<const void> lifetime_;
  int rows_ = 0, cols_ = 0;
};

// The grid view: rows and columns sized as the grid says; the first fixed
// row is the view's header in the fixed colour and stays put while the rest
// scroll; selection kept by the grid, mouse clicks reported by grid row.
class GridView final : public QTableView {
 public:
  GridView(StringGrid& grid, QWidget* parent)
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

  // What changed, shown at the end of this turn of the event loop.
  void queueLayout() { queue(layout_); }    // row or column counts, sizes
  void queueRestyle() { queue(restyle_); }  // colours or fonts
  void queueCells() { queue(cells_); }      // texts (the rows the grid took note of)
  void queueRefresh() { queue(refresh_); }  // the look of every cell
  void queueSelection() { queue(selection_); }

  // Scrolls the selected row into view and makes it the view's current
  // one, which screen readers name as focused.
  void showRow(int row) {
    row -= model_->headerRows();
    if (row < 0 || row >= model_->rowCount()) return;
    const QModelIndex at =
        model_->index(row, std::max(0, std::min(grid_.fixedCols(), model_->columnCount() - 1)));
    scrollTo(at);
    if (selectionModel()) selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
  }

  std::function<void(int row, bool doubleClick)> onRowClick;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const int row = rowAt(e->position().toPoint().y());
    if (row >= 0 && onRowClick) onRowClick(row + model_->headerRows(), false);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    const int row = rowAt(e->position().toPoint().y());
    if (row >= 0 && onRowClick) onRowClick(row + model_->headerRows(), true);
  }
  void mouseMoveEvent(QMouseEvent*) override {}

 private:
  void queue(bool& what) {
    what = true;
    if (queued_) return;
    queued_ = true;
    QTimer::singleShot(0, this, [this] { flush(); });
  }

  // Shows what gathered since the last turn: a reset when the counts or
  // sizes changed; otherwise every row drawn again when the look or the
  // selection changed, or one ranged change over the rows whose texts did.
  // The header is told only when its own row changed.
  void flush() {
    queued_ = false;
    if (!model_->alive()) return;
    const StringGrid::RowRange changed = grid_.takeChangedRows();
    const bool header = !changed.empty() && changed.first < model_->headerRows();
    if (layout_) {
      model_->reload();
      relayout();
    } else if (restyle_ || refresh_ || selection_) {
      if (restyle_) relayout();
      model_->refresh();
      if (header) model_->rowsChanged(0, 0);
    } else if (!changed.empty()) {
      model_->rowsChanged(changed.first, changed.last);
    }
    if (layout_ || selection_) showRow(grid_.row());
    layout_ = restyle_ = cells_ = refresh_ = selection_ = false;
  }

  // Column widths, row height and the header from the grid. A grid line of
  // one pixel follows every row and column, as the grid's sizes do not
  // include it.
  void relayout() {
    verticalHeader()->setDefaultSectionSize(std::max(1, grid_.defaultRowHeight() + 1));
    QHeaderView* header = horizontalHeader();
    header->setVisible(model_->headerRows() > 0);
    header->setFixedHeight(std::max(1, grid_.defaultRowHeight() + 1));
    header->setFont(qFont(grid_.font()));
    header->setStyleSheet(QString("QHeaderView::section { background-color: %1; color: %2; border: none;"
                                  " border-right: 1px solid #808080; border-bottom: 1px solid #808080;"
                                  " padding: 0 2px; }")
                              .arg(qColor(grid_.fixedColor()).name(), qColor(grid_.font().color).name()));
    for (int c = 0; c < grid_.colCount(); ++c) header->resizeSection(c, std::max(1, grid_.colWidth(c) + 1));
  }

  StringGrid& grid_;
  GridModel* model_;
  bool queued_ = false, layout_ = false, restyle_ = false, cells_ = false, refresh_ = false,
       selection_ = false;
};

class GridAdapter final : public Adapter {
 public:
  QWidget* create(Control& c, QWidget* parent, bool live) const override {
    auto& g = static_cast<StringGrid&>(c);
    auto* w = new GridView(g, parent);
    if (live) {
      // The new view shows what the grid holds now; what changed before is
      // no news to it. (A rendering leaves the record to the window.)
      g.takeChangedRows();
      w->onRowClick = [&g](int row, bool dbl) {
        std::string why;
        // The press before a double click has selected the row already.
        if (dbl && row == g.row()) g.userDoubleClick(why);
        else g.userSelect(row, dbl, why);
      };
    }
    return w;
  }
  void apply(Control& c, QWidget* w, Prop p, bool all) const override {
    auto* view = static_cast<GridView*>(w);
    if (all) {
      // A new view has read everything but where to scroll.
      view->showRow(static_cast<StringGrid&>(c).row());
      return;
    }
    switch (p) {
      case Prop::Layout:
        view->queueLayout();
        break;
      case Prop::Color:
      case Prop::Font:
        view->queueRestyle();
        break;
      case Prop::Cells:
        view->queueCells();
        break;
      case Prop::Style:
        view->queueRefresh();
        break;
      case Prop::Selection:
        view->queueSelection();
        break;
      default:
        break;
    }
  }
  // The moving keys are the grid's own (the window gives them to the
  // model); Left and Right move nothing in a grid of whole rows; the others
  // go to the window.
  KeyRoute key(Control&, QWidget*, QKeyEvent& e) const override {
    return e.key() == Qt::Key_Left || e.key() == Qt::Key_Right ? KeyRoute::Taken : KeyRoute::Form;
  }
  bool reportsClicks() const override { return true; }
};

}  // namespace

const Adapter& gridAdapter() {
  static const GridAdapter a;
  return a;
}

}  // namespace ui::qt
