/*
 * Lays out the analysis grid and fills it from finished tallies. FormCreate writes the headings
 * into row 0, which showTallies never writes; it fills only the rows below.
 */
#include "gradebook/analysiswindow.h"

#include "common/cp1251.h"
#include "look/gridstyle.h"

namespace gradebook {

using namespace velmaro::literals;

AnalysisWindow::AnalysisWindow() : ui::Form("TForm2") {
  setCaption("Анализ ошибок при тестировании"_w);
  setClientSize(772, 551);
  StringGrid1.setBounds(0, 0, 772, 551);
  StringGrid1.setAccessibleName("Анализ ошибок"_w);
  velmaro::styleGrid(StringGrid1, {30, 589, 94});
}

void AnalysisWindow::FormCreate() {
  StringGrid1.setCell(0, 0, "N/N");
  StringGrid1.setCell(1, 0, "Название Вопроса"_w);
  StringGrid1.setCell(2, 0, "Кол Ошибок"_w);
}

void AnalysisWindow::showTallies(const std::vector<ErrorTally>& tallies) {
  // The extra row is the header's: 3 tallies make 4 rows, and an empty list leaves just the
  // header.
  StringGrid1.setRowCount(static_cast<int>(tallies.size()) + 1);
  for (std::size_t i = 0; i < tallies.size(); ++i) {
    int row = static_cast<int>(i) + 1;
    StringGrid1.setCell(0, row, std::to_string(row));
    StringGrid1.setCell(1, row, tallies[i].text);
    StringGrid1.setCell(2, row, std::to_string(tallies[i].count));
  }
}

}  // namespace gradebook
