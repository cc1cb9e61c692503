#pragma once
// The window "Анализ ошибок при тестировании": the questions answered wrongly,
// most often failed first.
#include <vector>

#include "gradebook/analysis.h"
#include "ui/ui.h"

namespace gradebook {

class AnalysisWindow : public ui::Form {
 public:
  AnalysisWindow();

  ui::StringGrid StringGrid1{this, "StringGrid1", 3, 1000};

  // Start-up, run by the program: the grid's header.
  void FormCreate();
  // Row i: the number i, the question text, the count.
  void showTallies(const std::vector<ErrorTally>& tallies);
};

}  // namespace gradebook
