#include "trainer/reportwindow.h"

#include "common/cp1251.h"
#include "common/textfile.h"

namespace trainer {

using namespace velmaro::literals;

ReportWindow::ReportWindow() : ui::Form("TForm6") {
  setCaption("Отчет"_w);
  setClientSize(578, 485);
  setBorderIcons(false, false);
  setColor(ui::Color::fromWin(16432261));
  Memo1.setBounds(8, 8, 562, 430);
  Memo1.setAccessibleName("Отчет"_w);
  Memo1.setReadOnly(true);
  Memo1.setScrollBars(ui::ScrollBars::Vertical);
  Button1.setBounds(8, 448, 150, 25);
  Button1.setCaption("Сохранить в файл"_w);
  Button1.setCursor(ui::Cursor::Hand);
  Button1.onClick = [this] { Button1Click(); };
}

void ReportWindow::clearReport() { Memo1.clear(); }

void ReportWindow::addReportLine(const std::string& line) { Memo1.addLine(line); }

std::vector<std::string> ReportWindow::reportText() const { return Memo1.lines(); }

// The dialog offers the name last used in this run. A cancel writes
// nothing; a failed write names the file and leaves the report text as it is.
void ReportWindow::Button1Click() {
  if (!SaveDialog1.execute()) return;
  const std::string path = SaveDialog1.fileName();
  if (path.size() <= 3) return;
  const velmaro::Status written = velmaro::writeLines(velmaro::pathFrom1251(path), Memo1.lines());
  if (!written) ui::showMessage(written.error());
}

}  // namespace trainer
