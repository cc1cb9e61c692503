/*
 * Lays out the statistics on A4 pages in device pixels at a fixed resolution. The page is filled
 * from the top, each drawing helper returning the bottom of what it drew as the start of the next
 * block. The exception is the paragraph on the method, which is measured early and pinned to the
 * foot, so that the question table knows how much height is left and can shrink or cut its rows.
 * All pages share one painter and one writer, and any failure of either ends the writing with a
 * status.
 */
#include "gradebook/statisticspdf.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "gradebook/statisticscharts.h"
#include "gradebook/statisticstext.h"
#include "ui/qt/barchart.h"
#include "ui/qt/convert.h"

namespace gradebook {

using namespace velmaro::literals;

namespace {

constexpr int kDpi = 300;
// Millimetres to device pixels: 25.4 mm are 300 pixels, 4.2 mm about 49.6.
double mm(double millimetres) { return millimetres * kDpi / 25.4; }

QFont fontOf(double points, bool bold = false) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// Draws a chart into `target` (device pixels), laid out as on a screen of
// 96 dots an inch so that its texts keep their point sizes.
void drawChart(QPainter& painter, const ui::BarChartData& data, const QRectF& target) {
  // The factor is 96 / 300 = 0.32: a target 800 pixels wide is laid out as a chart of 256 units
  // and scaled up when rendered.
  const double screen = 96.0 / kDpi;
  const QSizeF size(target.width() * screen, target.height() * screen);
  QGraphicsScene scene;
  QChart* chart = ui::qt::newBarChart(data, 7);
  scene.addItem(chart);  // the scene owns it
  chart->setGeometry(QRectF(QPointF(0, 0), size));
  scene.setSceneRect(QRectF(QPointF(0, 0), size));
  // Scene and target have the same proportions, so the chart fills the target without being
  // distorted or leaving a margin.
  scene.render(&painter, target, scene.sceneRect());
}

struct Column {
  double width;  // share of the table's width
  Qt::Alignment align = Qt::AlignLeft;
};

// A table from `top`: a shaded header row (its captions wrapped where a
// column is narrow), then the rows; the rows that `shade` says are shaded
// light red; every cell cut to its width. Returns the bottom.
double drawTable(QPainter& painter, double left, double top, double width, const std::vector<Column>& columns,
                 const TextTable& table, double rowHeight, double points,
                 const std::vector<bool>& shade = {}) {
  const QFont plain = fontOf(points), bold = fontOf(points, true);
  // A cell keeps 0.8 mm free on either side, hence 1.6 mm less than its column's width.
  auto cellOf = [&](std::size_t c, double x, double y, double height) {
    return QRectF(x + mm(0.8), y, columns[c].width * width - mm(1.6), height);
  };
  auto drawRow = [&](const std::vector<std::string>& cells, double y, double height, bool header,
                     bool shaded) {
    const QRectF row(left, y, width, height);
    if (header) painter.fillRect(row, QColor(0xFF, 0xFF, 0x9D));
    else if (shaded) painter.fillRect(row, QColor(0xFA, 0xD4, 0xD0));
    painter.setFont(header ? bold : plain);
    // Measured for the painter's device, not the screen; otherwise the texts would be cut at the
    // wrong length.
    const QFontMetricsF metrics(painter.font(), painter.device());
    double x = left;
    // A row may have fewer cells than there are columns, as the row that counts the remaining
    // classes does; its other cells stay empty.
    for (std::size_t c = 0; c < columns.size() && c < cells.size(); ++c) {
      const QRectF cell = cellOf(c, x, y, height);
      const QString text = ui::qt::qText(cells[c]);
      const int align = static_cast<int>(columns[c].align | Qt::AlignVCenter);
      if (header) painter.drawText(cell, align | Qt::TextWordWrap, text);
      else painter.drawText(cell, align, metrics.elidedText(text, Qt::ElideRight, cell.width()));
      x += columns[c].width * width;
    }
    // The grey pen is for the line under the row only. It goes back to black because the texts of
    // the next row are drawn with the current pen.
    painter.setPen(QPen(QColor(0x90, 0x90, 0x90), mm(0.15)));
    painter.drawLine(QPointF(left, y + height), QPointF(left + width, y + height));
    painter.setPen(Qt::black);
  };
  // The header is as high as its longest wrapped caption needs.
  painter.setFont(bold);
  double headerHeight = rowHeight, x = left;
  for (std::size_t c = 0; c < columns.size() && c < table.header.size(); ++c) {
    // The box is practically without a bottom, so the wrapped caption shows its full height. The
    // bold font must be set already, since the header is drawn in it.
    const QRectF cell = cellOf(c, x, 0, 1e6);
    const QRectF used = painter.boundingRect(cell, Qt::TextWordWrap, ui::qt::qText(table.header[c]));
    headerHeight = std::max(headerHeight, used.height() + mm(0.8));
    x += columns[c].width * width;
  }
  drawRow(table.header, top, headerHeight, true, false);
  double y = top + headerHeight;
  // The shading may be shorter than the rows, or empty as for grades and classes: rows without an
  // entry are not shaded.
  for (std::size_t r = 0; r < table.rows.size(); ++r, y += rowHeight)
    drawRow(table.rows[r], y, rowHeight, false, r < shade.size() && shade[r]);
  return y;
}

// Text wrapped into `width` from `top`; returns the bottom.
double drawParagraph(QPainter& painter, double left, double top, double width, const std::string& text,
                     const QFont& font) {
  painter.setFont(font);
  // The width alone limits the text. Nothing here stops it at the end of the page, so the caller
  // has to leave enough room.
  const QRectF box(left, top, width, 1e6);
  const QRectF used = painter.boundingRect(box, Qt::TextWordWrap, ui::qt::qText(text));
  painter.drawText(box, Qt::TextWordWrap, ui::qt::qText(text));
  return top + used.height();
}

void drawPage(QPainter& painter, const TestStats& test, const QRectF page) {
  const double left = page.left(), width = page.width();
  double y = page.top();
  y = drawParagraph(painter, left, y, width, test.title, fontOf(14, true)) + mm(1);
  y = drawParagraph(painter, left, y, width, summaryText(test), fontOf(9)) + mm(3);

  // The one order serves the chart, the table and the shading, so that row r means the same
  // question in all three.
  const std::vector<std::size_t> order = questionOrder(test, QuestionOrder::Number);
  const double chartHeight = mm(68);
  drawChart(painter, gradeChart(test), QRectF(left, y, width * 0.36, chartHeight));
  drawChart(painter, questionChart(test, order), QRectF(left + width * 0.38, y, width * 0.62, chartHeight));
  y += chartHeight + mm(3);

  // Grades and classes side by side.
  const double small = mm(4.2);
  const double gradesBottom = drawTable(painter, left, y, width * 0.32,
                                        {{0.4, Qt::AlignLeft}, {0.3, Qt::AlignRight}, {0.3, Qt::AlignRight}},
                                        gradeTable(test), small, 7.5);
  // The classes beside them, as many as the grades' height and a little
  // more hold; a last row counts the rest.
  TextTable classes = classTable(test);
  constexpr std::size_t kClassRows = 12;
  // Up to 12 classes are listed in full. With 15 the first 11 stay and the twelfth row counts the
  // other 15 - 11 = 4; the rest must be worked out before the rows are cut.
  if (classes.rows.size() > kClassRows) {
    const std::size_t rest = classes.rows.size() - (kClassRows - 1);
    classes.rows.resize(kClassRows - 1);
    classes.rows.push_back({"и еще "_w + std::to_string(rest)});
  }
  const double classesBottom = drawTable(painter, left + width * 0.36, y, width * 0.64,
                                         {{0.26, Qt::AlignLeft},
                                          {0.14, Qt::AlignRight},
                                          {0.2, Qt::AlignRight},
                                          {0.1, Qt::AlignRight},
                                          {0.1, Qt::AlignRight},
                                          {0.1, Qt::AlignRight},
                                          {0.1, Qt::AlignRight}},
                                         classes, small, 7.5);
  y = std::max(gradesBottom, classesBottom) + mm(4);

  // How the figures are made, at the foot of the page.
  std::string method;
  for (const std::string& line : methodLines(test)) method += (method.empty() ? "" : " ") + line;
  const QFont methodFont = fontOf(6.5);
  painter.setFont(methodFont);
  // Measured with the same font and width as it is drawn with at the end; if they differed, the
  // text would miss the foot of the page.
  const double methodHeight =
      painter.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, ui::qt::qText(method)).height();
  const double methodTop = page.bottom() - methodHeight;

  // The questions fill what is left: rows get smaller to fit, down to a
  // size still legible; questions beyond that are counted in a last line.
  const TextTable questions = questionTable(test, order);
  // The height between the tables above and the method text, less a gap of 3 mm.
  const double room = methodTop - mm(3) - y;
  const std::size_t rowsWanted = questions.rows.size() + 2;  // a header of two lines
  // Twenty questions in 85 mm want 22 rows, so each gets 85 / 22 = 3.86 mm. A hundred would get
  // 0.83 mm and are held at the lower limit of 2.4 mm, where not all of them fit.
  double rowHeight = std::min(mm(4.2), room / static_cast<double>(rowsWanted));
  rowHeight = std::max(rowHeight, mm(2.4));
  // Rows under the header (two lines high at most) that fit.
  const auto fitting = static_cast<std::size_t>(std::max(0.0, std::floor(room / rowHeight) - 2));
  TextTable shown{questions.header, {}};
  std::vector<bool> shade;
  for (std::size_t r = 0; r < questions.rows.size() && r < fitting; ++r) {
    shown.rows.push_back(questions.rows[r]);
    // Kept in step with the shown rows, one entry a row; whatever removes a row must remove its
    // entry too.
    shade.push_back(test.questions[order[r]].flags != 0);
  }
  const bool cut = shown.rows.size() < questions.rows.size();
  if (cut && !shown.rows.empty()) {
    // Room for the line that counts the rest.
    shown.rows.pop_back();
    shade.pop_back();
  }
  // The font shrinks with the rows: 3.86 mm gives 6.9 points. At 2.4 mm it would be 4.3 and is
  // held at 5.
  const double points = std::clamp(rowHeight / mm(4.2) * 7.5, 5.0, 7.5);
  // The shares add up to 1 and follow the columns of questionTable; a new column there needs its
  // share here.
  y = drawTable(painter, left, y, width,
                {{0.03, Qt::AlignRight},
                 {0.075, Qt::AlignRight},
                 {0.075, Qt::AlignRight},
                 {0.075, Qt::AlignRight},
                 {0.08, Qt::AlignRight},
                 {0.09, Qt::AlignRight},
                 {0.255, Qt::AlignLeft},
                 {0.32, Qt::AlignLeft}},
                shown, rowHeight, points, shade);
  // The row given up for this line is counted as well: of 100 questions with 33 fitting, 32 are
  // shown and 68 reported.
  if (cut)
    drawParagraph(painter, left, y, width,
                  "Еще вопросов, не поместившихся на страницу: "_w +
                      std::to_string(questions.rows.size() - shown.rows.size()) + ".",
                  fontOf(points));
  drawParagraph(painter, left, methodTop, width, method, methodFont);
}

}  // namespace

velmaro::Status writeStatisticsPdf(const std::vector<TestStats>& tests, const std::filesystem::path& pdf) {
  const auto failed = [&] {
    return velmaro::Status::failure("Не удалось записать PDF "_w + velmaro::pathTo1251(pdf));
  };
  // Refused before a writer exists, so a file already at this path is left alone.
  if (tests.empty()) return velmaro::Status::failure("В журнале нет отчетов: печатать нечего."_w);
  auto writer = std::make_unique<QPdfWriter>(QFile::decodeName(pdf.c_str()));
  writer->setResolution(kDpi);
  writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
  writer->setTitle(ui::qt::qText("Статистика по вопросам"_w));
  writer->setCreator(QStringLiteral("Velmaro"));
  // Declared after the writer and so destroyed before it: on an early return the painting ends
  // while its device still exists.
  QPainter painter;
  if (!painter.begin(writer.get())) return failed();
  painter.setRenderHint(QPainter::Antialiasing);
  // The writer's size is the area inside the margins at the resolution set above, about 2197
  // pixels for 210 - 24 = 186 mm, and its origin is the corner of that area.
  const QRectF page(0, 0, writer->width(), writer->height());
  for (std::size_t i = 0; i < tests.size(); ++i) {
    // The painter begins on the first page, so a new one is asked for only from the second test
    // on; otherwise the PDF would open with a blank page.
    if (i > 0 && !writer->newPage()) return failed();
    drawPage(painter, tests[i], page);
  }
  // Ending the painter finishes the document, so success can be reported only after it.
  if (!painter.end()) return failed();
  return {};
}

velmaro::Status writeStatisticsPdfAlone(const std::vector<TestStats>& tests,
                                        const std::filesystem::path& pdf) {
  // Qt allows a single application object in a process, so a running one is used.
  if (QApplication::instance()) return writeStatisticsPdf(tests, pdf);
  // Has to come before the application is made, since Qt picks its platform in the constructor.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps references to these arguments, so they must outlive it; static storage sees
  // to that.
  static int argc = 1;
  static char name[] = "gradebook";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  return writeStatisticsPdf(tests, pdf);
}

}  // namespace gradebook
