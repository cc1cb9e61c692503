#pragma once
// The window "Статистика по вопросам": the journal's tests in a list; for
// the test chosen, how its grades spread (a chart and a table), how hard
// each question was and how well it tells strong students from weak ones
// (a chart with the flagged questions marked and a table), the classes,
// and how the figures are made.
#include <filesystem>
#include <functional>
#include <vector>

#include "common/status.h"
#include "gradebook/state.h"
#include "gradebook/statistics.h"
#include "gradebook/statisticstext.h"
#include "ui/barchart.h"
#include "ui/ui.h"

namespace gradebook {

// The printer of "Печать / PDF"; set by the program's main where the Qt
// side is there to draw.
void setStatisticsPrinter(StatisticsPrinter printer);
const StatisticsPrinter& statisticsPrinter();

class StatisticsWindow : public ui::Form {
 public:
  explicit StatisticsWindow(State& state);

  ui::MainMenu MainMenu1{this, "MainMenu1"};
  ui::MenuItem N1{&MainMenu1, "N1"};                      // "Сортировать вопросы"
  ui::MenuItem N2{&N1, "N2"};                             // by number
  ui::MenuItem N3{&N1, "N3"};                             // by difficulty
  ui::MenuItem N4{&N1, "N4"};                             // by discrimination
  ui::MenuItem N5{&MainMenu1, "N5"};                      // "Печать / PDF"
  ui::Label Label1{this, "Label1"};                       // "Тесты:"
  ui::StringGrid StringGrid1{this, "StringGrid1", 2, 1};  // the tests
  ui::Label Label3{this, "Label3"};                       // "Классы:"
  ui::StringGrid StringGrid4{this, "StringGrid4", 7, 1};  // the classes
  ui::Label Label4{this, "Label4"};                       // how the figures are made
  ui::Label Label2{this, "Label2"};                       // the test's summary
  ui::BarChart Chart1{this, "Chart1"};                    // grades
  ui::StringGrid StringGrid2{this, "StringGrid2", 3, 1};  // grades
  ui::BarChart Chart2{this, "Chart2"};                    // questions by difficulty
  ui::StringGrid StringGrid3{this, "StringGrid3", 8, 1};  // questions
  ui::Memo Memo1{this, "Memo1"};                          // the selected question's full text
  ui::SaveDialog SaveDialog1{this, "SaveDialog1"};

  // "Статистика по вопросам" of the journal: reads the journal's reports
  // again and shows the window (modally). A reopened journal holds no
  // answers: the window says the statistics need the reports.
  void open();
  // Shows `tests`, the first one chosen.
  void showTests(std::vector<TestStats> tests);

  void StringGrid1Click();
  void StringGrid3Click();
  void N2Click();
  void N3Click();
  void N4Click();
  void N5Click();

 private:
  void showTest(std::size_t index);
  void showQuestions();
  void clearTables();

  State& state_;
  std::vector<TestStats> tests_;
  std::size_t shown_ = 0;
  QuestionOrder order_ = QuestionOrder::Number;
  // The question of each row of the questions table, in its order.
  std::vector<std::size_t> rows_;
};

}  // namespace gradebook
