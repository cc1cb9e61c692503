/*
 * Sets up a read-only rich-text window whose content is replaced on each load.
 */
#include "trainer/documentwindow.h"

#include "common/cp1251.h"
#include "trainer/windowcolor.h"

namespace trainer {

using namespace velmaro::literals;

DocumentWindow::DocumentWindow() : ui::Form("TForm8") {
  setCaption("Документы проектной олимпиады"_w);
  setClientSize(720, 540);
  setColor(kWindowColor);
  // A 6-pixel margin all round: 720 - 2 * 6 = 708 and 540 - 2 * 6 = 528.
  RichEdit1.setBounds(6, 6, 708, 528);
  RichEdit1.setAccessibleName("Документ"_w);
  RichEdit1.setReadOnly(true);
  RichEdit1.setScrollBars(ui::ScrollBars::Vertical);
}

void DocumentWindow::loadDocument(std::string_view rtf) {
  RichEdit1.setPlainText(false);
  RichEdit1.load(rtf);
}

}  // namespace trainer
