// The string grid's view hears of changes once per turn of the event loop:
// a grid rewritten cell by cell is one model change, not one a cell.
#include <QAbstractItemModel>
#include <QScrollBar>
#include <QTableView>
#include <string>

#include "support.h"

namespace velmaro::testing {
namespace {

// Every notification a view takes from its model.
// Listens for as long as it lives.
struct Notifications {
  // Receiver of the connections below: when it is destroyed Qt drops them, so the lambdas never
  // outlive the counters they write to.
  QObject context;
  int data = 0, header = 0, reset = 0, other = 0;
  // Both stay -1 until a data change arrives. A later one overwrites the range, so it describes
  // the whole change only when data is 1.
  int firstRow = -1, lastRow = -1;

  explicit Notifications(QAbstractItemModel* m) {
    using M = QAbstractItemModel;
    QObject::connect(m, &M::dataChanged, &context, [this](const QModelIndex& a, const QModelIndex& b) {
      ++data;
      firstRow = a.row();
      lastRow = b.row();
    });
    QObject::connect(m, &M::headerDataChanged, &context, [this] { ++header; });
    QObject::connect(m, &M::modelReset, &context, [this] { ++reset; });
    QObject::connect(m, &M::layoutChanged, &context, [this] { ++other; });
    // These four signals have the same parameter types, which lets one loop connect them all.
    for (auto signal : {&M::rowsInserted, &M::rowsRemoved, &M::columnsInserted, &M::columnsRemoved})
      QObject::connect(m, signal, &context, [this] { ++other; });
  }
  int total() const { return data + header + reset + other; }
};

struct GridForm : ui::Form {
  // 201 grid rows are one header row and 200 model rows.
  ui::StringGrid grid{this, "StringGrid1", 6, 201};
  GridForm() : ui::Form("TForm1") {
    setClientSize(400, 300);
    grid.setBounds(0, 0, 400, 300);
    grid.setFixedCols(0);
  }
};

class GridsOnScreen : public QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    ui::Application::instance().setBackend(&backend);
    form = std::make_unique<GridForm>();
    form->showForm();
    backend.window(*form);
    view = dynamic_cast<QTableView*>(backend.widget(form->grid));
    // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests can use the
    // view unchecked.
    ASSERT_NE(view, nullptr);
    // Lets the notifications of the first showing pass before a test starts counting.
    settle();
  }
  void TearDown() override {
    // The form goes while the backend, a member of the fixture, is still alive.
    form.reset();
    QtTest::TearDown();
  }
  // One turn of the loop and whatever it had waiting.
  void settle() {
    bool done = false;
    QTimer::singleShot(20, [&] { done = true; });
    runFor(backend, [&] { return done; });
  }
  // Takes grid rows from 1 up: grid row 1 is model row 0. The header row is read through
  // headerData() instead.
  QString shown(int col, int gridRow) { return view->model()->index(gridRow - 1, col).data().toString(); }

  ui::qt::QtBackend backend;
  std::unique_ptr<GridForm> form;
  QTableView* view = nullptr;
};

// The cases share one form and run in order, so each starts from what the one before left: the 150
// rows of the fourth are what the fifth expects.
TEST_F(GridsOnScreen, EachRewriteIsOneModelChange) {
  struct Case {
    const char* what;
    std::function<void(ui::StringGrid&)> change;
    int data, header, reset;
    int firstRow, lastRow;  // model rows of the data change
    int rowsAfter;
  };
  const Case cases[] = {
      {"every cell of every row",
       [](ui::StringGrid& g) {
         // Starts below the header, so no header change is expected; 200 rows of 6 cells make 1200
         // writes and one data change.
         for (int r = 1; r < g.rowCount(); ++r)
           for (int c = 0; c < g.colCount(); ++c) g.setCell(c, r, std::to_string(r * 10 + c));
       },
       1, 0, 0, 0, 199, 200},
      {"a few rows in the middle",
       [](ui::StringGrid& g) {
         // Grid rows 40 and 20 are model rows 39 and 19. They are reported as one range, 19 to 39,
         // whatever the order of writing.
         g.setCell(2, 40, "x");
         g.setCell(5, 20, "y");
       },
       1, 0, 0, 19, 39, 200},
      {"the header row only",
       [](ui::StringGrid& g) {
         for (int c = 0; c < g.colCount(); ++c) g.setCell(c, 0, "h" + std::to_string(c));
       },
       0, 1, 0, -1, -1, 200},
      {"rows dropped and the grid filled again",
       [](ui::StringGrid& g) {
         // One row leaves just the header; 151 then gives 150 model rows. The single reset also
         // covers the cells filled afterwards, so no data change follows it.
         g.setRowCount(1);
         g.setRowCount(151);
         for (int r = 1; r < g.rowCount(); ++r)
           for (int c = 0; c < g.colCount(); ++c) g.setCell(c, r, "n" + std::to_string(r));
       },
       0, 0, 1, -1, -1, 150},
      {"cells of a source said to change",
       [](ui::StringGrid& g) {
         // From here the texts come from a function, so cellsChanged() has to tell the grid about
         // them. Column 3 of row 150 gives 150 * 10 + 3, hence "s1503" below.
         g.setCellSource(1, [](int col, int row) { return "s" + std::to_string(row * 10 + col); });
         g.cellsChanged(1, g.rowCount() - 1);
       },
       1, 0, 0, 0, 149, 150},
  };
  for (const Case& c : cases) {
    // A new counter for each case; the last one disconnects at the end of its pass.
    Notifications seen(view->model());
    ui::Application::instance().dispatch([&] { c.change(form->grid); });
    EXPECT_EQ(seen.total(), 0) << c.what << ": nothing before the turn ends";
    settle();
    EXPECT_EQ(seen.data, c.data) << c.what;
    EXPECT_EQ(seen.header, c.header) << c.what;
    EXPECT_EQ(seen.reset, c.reset) << c.what;
    EXPECT_EQ(seen.other, 0) << c.what;
    // Cases without a data change have no range to compare.
    if (c.data) {
      EXPECT_EQ(seen.firstRow, c.firstRow) << c.what;
      EXPECT_EQ(seen.lastRow, c.lastRow) << c.what;
    }
    EXPECT_EQ(view->model()->rowCount(), c.rowsAfter) << c.what;
  }
  // The view reads what the last change left.
  EXPECT_EQ(shown(3, 150), "s1503");
  // Written by the third case: the header has outlived the drop to one row.
  EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal).toString(), "h2");
}

// The selected row is drawn and scrolled to without a change of the texts
// being announced.
TEST_F(GridsOnScreen, SelectionRedrawsWithoutHeaderChanges) {
  Notifications seen(view->model());
  // Far below what a grid 300 pixels high can show, so the view has to scroll.
  form->grid.setRow(180);
  settle();
  EXPECT_EQ(seen.header, 0);
  EXPECT_EQ(seen.reset, 0);
  EXPECT_EQ(seen.data, 1);
  EXPECT_GT(view->verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace velmaro::testing
