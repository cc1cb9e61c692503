// String grids: a table view over the grid's cells; clicks and the moving
// keys select rows through the model.
#include <QKeyEvent>
#include <QScrollBar>

#include "ui/qt/adapters/adapters.h"
#include "ui/qt/widgets.h"
#include "ui/stringgrid.h"

namespace ui::qt {

namespace {

class GridAdapter final : public Adapter {
 public:
  QWidget* create(Control& c, QWidget* parent, bool live) const override {
    auto& g = static_cast<StringGrid&>(c);
    auto* w = new GridView(g, parent);
    if (live)
      w->onRowClick = [&g](int row, bool dbl) {
        std::string why;
        // The press before a double click has selected the row already.
        if (dbl && row == g.row()) g.userDoubleClick(why);
        else g.userSelect(row, dbl, why);
      };
    return w;
  }
  void apply(Control& c, QWidget* w, Prop p, bool all) const override {
    auto is = [&](Prop q) { return all || p == q; };
    auto& sg = static_cast<StringGrid&>(c);
    auto* q = static_cast<GridView*>(w);
    if (is(Prop::Layout)) q->gridModel()->reload();
    if (is(Prop::Layout) || is(Prop::Color) || is(Prop::Font)) q->relayout();
    if (is(Prop::Cells) || is(Prop::Color) || is(Prop::Style) || is(Prop::Font) || is(Prop::Selection))
      q->gridModel()->refresh();
    if (is(Prop::Selection) || is(Prop::Layout)) q->showRow(sg.row());
  }
  // The moving keys select a row; the others go to the window.
  KeyRoute key(Control& c, QWidget* w, QKeyEvent& e) const override {
    auto& grid = static_cast<StringGrid&>(c);
    auto* view = static_cast<GridView*>(w);
    const int first = grid.fixedRows(), last = grid.rowCount() - 1;
    const int page = std::max(1, view->viewport()->height() / std::max(1, grid.defaultRowHeight() + 1) - 1);
    int row = grid.row();
    switch (e.key()) {
      case Qt::Key_Up:
        row -= 1;
        break;
      case Qt::Key_Down:
        row += 1;
        break;
      case Qt::Key_PageUp:
        row -= page;
        break;
      case Qt::Key_PageDown:
        row += page;
        break;
      case Qt::Key_Home:
        row = first;
        break;
      case Qt::Key_End:
        row = last;
        break;
      case Qt::Key_Left:
      case Qt::Key_Right:
        return KeyRoute::Taken;
      default:
        return KeyRoute::Form;
    }
    row = std::max(first, std::min(row, last));
    if (row != grid.row() && row >= first) {
      std::string why;
      grid.userSelect(row, false, why);
    }
    return KeyRoute::Taken;
  }
  bool reportsClicks() const override { return true; }
  bool captionNames() const override { return false; }
};

}  // namespace

const Adapter& gridAdapter() {
  static const GridAdapter a;
  return a;
}

}  // namespace ui::qt
