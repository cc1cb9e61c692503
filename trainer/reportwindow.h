#pragma once
// The report window: its memo holds the report text of the attempt for the
// whole run; sign-in starts it, the attempt and the finish add to it. The
// window shows it and saves a copy wherever the user wants.
#include <string>
#include <vector>

#include "ui/ui.h"

namespace trainer {

class ReportWindow : public ui::Form {
 public:
  ReportWindow();
  ui::Memo Memo1{this, "Memo1"};
  ui::Button Button1{this, "Button1"};
  // The trainer's save dialog: no filter, no default extension, and an
  // existing file is replaced without a question.
  ui::SaveDialog SaveDialog1{this, "SaveDialog1"};

  void Button1Click();

  // The report text of the run.
  void clearReport();
  void addReportLine(const std::string& line);
  std::vector<std::string> reportText() const;
};

}  // namespace trainer
