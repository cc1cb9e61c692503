/*
 * Shows the gathered statistics in a modal window: a list of tests, and for the chosen one its
 * charts, tables, classes and the text of the chosen question. Opening gathers the figures from
 * the journal's reports, then control runs down from the list to a test, its questions and one
 * question, each step refilling what depends on it. The gathered tests, the index of the shown one
 * and the order of its question rows are shared by the click handlers, which turn grid rows back
 * into questions through them. Printing passes all the tests to a printer registered from outside.
 */
#include "gradebook/statisticswindow.h"

#include <utility>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "common/usererror.h"
#include "gradebook/busycursor.h"
#include "gradebook/statisticscharts.h"
#include "look/gridstyle.h"
#include "platform/shell.h"

namespace gradebook {

namespace fs = std::filesystem;
using namespace velmaro::literals;

namespace {
// Made at the first call, so it can be set at any time during start-up; it stays empty until
// setStatisticsPrinter is called.
StatisticsPrinter& printerSlot() {
  static StatisticsPrinter printer;
  return printer;
}

// Fills a grid with a table: the header in row 0, the rows under it.
void fillGrid(ui::StringGrid& grid, const TextTable& table) {
  // One row more than the table has, for the header; table row r is therefore grid row r + 1,
  // which the click handlers reckon back.
  grid.setRowCount(static_cast<int>(table.rows.size()) + 1);
  for (std::size_t c = 0; c < table.header.size(); ++c) grid.setCell(static_cast<int>(c), 0, table.header[c]);
  for (std::size_t r = 0; r < table.rows.size(); ++r)
    for (std::size_t c = 0; c < table.rows[r].size(); ++c)
      grid.setCell(static_cast<int>(c), static_cast<int>(r) + 1, table.rows[r][c]);
}

// Grids name the header row only: no row to choose yet.
void emptyGrid(ui::StringGrid& grid, const std::vector<std::string>& header) { fillGrid(grid, {header, {}}); }

}  // namespace

void setStatisticsPrinter(StatisticsPrinter printer) { printerSlot() = std::move(printer); }
const StatisticsPrinter& statisticsPrinter() { return printerSlot(); }

StatisticsWindow::StatisticsWindow(State& state) : ui::Form("TForm4"), state_(state) {
  setCaption("Статистика по вопросам"_w);
  // The bounds below are fixed for this size: the columns begin at 8, 316 and 654, the last ends
  // at 654 + 438 = 1092, and 8 pixels stay free at the edges.
  setClientSize(1100, 760);
  setColor(ui::Color::rgb(0x85, 0xBC, 0xFA));

  N1.setCaption("Сортировать вопросы"_w);
  N2.setCaption("По номеру в тесте"_w);
  N3.setCaption("По доле неверных ответов"_w);
  N4.setCaption("По различению"_w);
  N5.setCaption("Печать / PDF"_w);

  const ui::Font bold{"MS Sans Serif", -11, ui::colors::black, true};
  const ui::Font plain{"MS Sans Serif", -11, ui::colors::black, false};
  Label1.setCaption("Тесты:"_w);
  Label1.setBounds(8, 6, 300, 16);
  Label1.setFont(bold);
  StringGrid1.setBounds(8, 24, 300, 260);
  // One width a column, here and for the other grids, in the order of the tables that fill them; a
  // column added to a table needs its width here.
  velmaro::styleGrid(StringGrid1, {228, 68});

  Label3.setCaption("Классы:"_w);
  Label3.setBounds(8, 292, 300, 16);
  Label3.setFont(bold);
  StringGrid4.setBounds(8, 310, 300, 170);
  velmaro::styleGrid(StringGrid4, {56, 54, 82, 20, 20, 20, 20});

  Label4.setAutoSize(false);
  Label4.setWordWrap(true);
  Label4.setBounds(8, 488, 300, 264);
  Label4.setFont(plain);

  Label2.setAutoSize(false);
  Label2.setWordWrap(true);
  Label2.setBounds(316, 6, 330, 48);
  Label2.setFont(bold);

  Chart1.setBounds(316, 58, 330, 276);
  StringGrid2.setBounds(316, 340, 330, 98);
  velmaro::styleGrid(StringGrid2, {104, 104, 100});

  Chart2.setBounds(654, 6, 438, 432);

  StringGrid3.setBounds(316, 446, 776, 200);
  velmaro::styleGrid(StringGrid3, {28, 56, 58, 100, 108, 76, 192, 138});
  Memo1.setBounds(316, 652, 776, 100);
  Memo1.setReadOnly(true);
  Memo1.setScrollBars(ui::ScrollBars::Vertical);

  SaveDialog1.setFilter("PDF (файлы)|*.pdf"_w);

  // What screen readers call the tables, the charts and the text box.
  Label1.setFocusControl(&StringGrid1);
  Label3.setFocusControl(&StringGrid4);
  StringGrid2.setAccessibleName("Оценки"_w);
  StringGrid3.setAccessibleName("Вопросы"_w);
  Chart1.setAccessibleName("Диаграмма оценок"_w);
  Chart2.setAccessibleName("Диаграмма доли неверных ответов по вопросам"_w);
  Memo1.setAccessibleName("Текст вопроса"_w);

  StringGrid1.onClick = [this] { StringGrid1Click(); };
  StringGrid3.onClick = [this] { StringGrid3Click(); };
  N2.onClick = [this] { N2Click(); };
  N3.onClick = [this] { N3Click(); };
  N4.onClick = [this] { N4Click(); };
  N5.onClick = [this] { N5Click(); };
  // Gives the grids their headers, so the window is complete before any test is shown.
  clearTables();
}

void StatisticsWindow::clearTables() {
  emptyGrid(StringGrid1, {"Тест"_w, "Попыток"_w});
  // The captions come from the table builders themselves, run on an empty test, so they are
  // written in one place only. With an empty order questionTable and questionChart look up no
  // question.
  emptyGrid(StringGrid2, gradeTable({}).header);
  emptyGrid(StringGrid3, questionTable({}, {}).header);
  emptyGrid(StringGrid4, classTable({}).header);
  Chart1.setData(gradeChart({}));
  Chart2.setData(questionChart({}, {}));
  Memo1.clear();
  Label2.setCaption({});
  Label4.setCaption({});
  // The row order must go with the rows, or a click could still lead to a question of the earlier
  // test.
  rows_.clear();
}

void StatisticsWindow::open() {
  // A journal opened from a file has no answers to gather from, so the window opens empty with an
  // explanation, and what an earlier opening left is dropped.
  if (state_.reopened) {
    tests_.clear();
    clearTables();
    N5.setEnabled(false);
    Label2.setCaption("Статистика по вопросам строится по отчетам."_w);
    Label4.setCaption(
        "Журнал открыт из файла и не содержит ответов на вопросы. Соберите журнал из папки отчетов (\"Просмотреть журнал (Путь)\"), чтобы увидеть статистику."_w);
  } else {
    velmaro::Result<std::vector<TestStats>> gathered;
    {
      // The busy cursor covers the gathering alone: its block ends before an error is raised or
      // the window is shown.
      BusyCursor busy{this};
      gathered = gatherStatistics(state_.reports, state_.journal);
    }
    // The status has to be checked before the value is taken.
    velmaro::failIf(gathered.status);
    showTests(std::move(gathered.value));
  }
  showModal();
}

void StatisticsWindow::showTests(std::vector<TestStats> tests) {
  tests_ = std::move(tests);
  // Everything is cleared first, so that nothing of the earlier tests stays when the new list is
  // empty.
  clearTables();
  TextTable list;
  list.header = {"Тест"_w, "Попыток"_w};
  for (const TestStats& t : tests_) list.rows.push_back({t.title, std::to_string(t.attempts)});
  fillGrid(StringGrid1, list);
  // Switches printing on again after an opening without reports had switched it off.
  N5.setEnabled(!tests_.empty());
  if (tests_.empty()) {
    Label2.setCaption("В журнале нет отчетов."_w);
    return;
  }
  // Row 0 is the header, so the first test is in row 1.
  StringGrid1.setRow(1);
  showTest(0);
}

void StatisticsWindow::showTest(std::size_t index) {
  if (index >= tests_.size()) return;
  // Must be set before showQuestions, which finds the test through it. The chosen sort order is
  // kept from test to test.
  shown_ = index;
  const TestStats& t = tests_[index];
  Label2.setCaption(t.title + "\n" + summaryText(t));
  std::string method;
  for (const std::string& line : methodLines(t)) method += (method.empty() ? "" : "\n\n") + line;
  Label4.setCaption(method);

  Chart1.setData(gradeChart(t));
  fillGrid(StringGrid2, gradeTable(t));
  fillGrid(StringGrid4, classTable(t));
  showQuestions();
}

void StatisticsWindow::showQuestions() {
  Memo1.clear();
  // The index may be left from an earlier, longer list, or the list may be empty; then there is
  // nothing to show.
  if (shown_ >= tests_.size()) return;
  const TestStats& t = tests_[shown_];
  // Table, chart and click handler all use this one order, so a row, its bar and the text below
  // belong to the same question.
  rows_ = questionOrder(t, order_);
  fillGrid(StringGrid3, questionTable(t, rows_));
  Chart2.setData(questionChart(t, rows_));
  if (!rows_.empty()) {
    StringGrid3.setRow(1);
    // Called directly so that the text box shows the first question without waiting for a click.
    StringGrid3Click();
  }
}

void StatisticsWindow::StringGrid1Click() {
  const int row = StringGrid1.row();
  if (row >= 1) showTest(static_cast<std::size_t>(row - 1));
}

void StatisticsWindow::StringGrid3Click() {
  const int row = StringGrid3.row();
  // Leaves out the header, rows beyond the questions and a list without tests, so both lookups
  // below stay in range.
  if (row < 1 || static_cast<std::size_t>(row) > rows_.size() || shown_ >= tests_.size()) return;
  // From grid row to question by way of the sort order: with rows_ = {4, 0, 2} a click on row 1
  // shows questions[4].
  const QuestionStats& q = tests_[shown_].questions[rows_[static_cast<std::size_t>(row - 1)]];
  std::vector<std::string> lines = {
      "Вопрос "_w + std::to_string(q.number) + ": " +
      (q.text.empty() ? "(текст не известен: на вопрос не ответили неверно)"_w : q.text)};
  if (q.flags) lines.push_back("Отметка: "_w + flagsText(q.flags) + ".");
  Memo1.setLines(std::move(lines));
}

void StatisticsWindow::N2Click() {
  // The order is remembered even when no test is shown, and applies to the next one.
  order_ = QuestionOrder::Number;
  showQuestions();
}

void StatisticsWindow::N3Click() {
  order_ = QuestionOrder::Difficulty;
  showQuestions();
}

void StatisticsWindow::N4Click() {
  order_ = QuestionOrder::Discrimination;
  showQuestions();
}

// The statistics of every test into a PDF, one page a test, opened then
// with the desktop's viewer, from which it is printed; without a viewer the
// message says where the PDF is.
void StatisticsWindow::N5Click() {
  if (tests_.empty()) return;
  // Checked before the dialog, so nobody chooses a file name for a PDF that cannot be written.
  if (!statisticsPrinter()) throw velmaro::UserError("Печать здесь недоступна."_w);
  if (!SaveDialog1.execute()) return;
  fs::path pdf = velmaro::pathFrom1251(SaveDialog1.fileName());
  // "stats" becomes "stats.pdf"; a name that already has an extension is kept, whichever it is.
  if (pdf.extension().empty()) pdf += ".pdf";
  {
    BusyCursor busy{this};
    velmaro::failIf(statisticsPrinter()(tests_, pdf));
  }
  // The PDF is complete by now and stays where it is, also when no viewer opens it.
  if (!platform::shell().openDocumentChecked(pdf))
    throw velmaro::UserError(
        "PDF записан, но его нечем открыть: установите программу просмотра PDF, например Evince или Okular (пакет evince или okular). Файл: "_w +
        velmaro::pathTo1251(pdf));
}

}  // namespace gradebook
