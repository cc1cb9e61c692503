/*
 * Turns a test's figures into plain chart data and leaves the drawing to whoever takes the result,
 * so the window and the printout get the same bars.
 */
#include "gradebook/statisticscharts.h"

#include <string>

#include "common/cp1251.h"
#include "common/format.h"

namespace gradebook {

using namespace velmaro::literals;

ui::BarChartData gradeChart(const TestStats& test) {
  ui::BarChartData chart;
  chart.title = "Оценки"_w;
  chart.valueTitle = "Попыток"_w;
  // Every grade gets its bar, also one without attempts; other grade texts have none here.
  for (int grade = 2; grade <= 5; ++grade)
    chart.bars.push_back({std::to_string(grade), static_cast<double>(test.grades.of(grade)), false});
  return chart;
}

ui::BarChartData questionChart(const TestStats& test, const std::vector<std::size_t>& order) {
  ui::BarChartData chart;
  chart.title = "Доля неверных ответов по вопросам"_w;
  chart.valueTitle = "Неверно, %"_w;
  chart.axisMax = 100;
  chart.barsName = "вопрос"_w;
  chart.markedName = "вопрос с отметкой"_w;
  for (std::size_t i : order) {
    const QuestionStats& q = test.questions[i];
    // The last value marks a question with any flag. A difficulty of 0.42 gives a bar of 42,
    // rounded as percentText rounds it for the table.
    chart.bars.push_back({std::to_string(q.number),
                          static_cast<double>(velmaro::roundEven(q.difficulty * 100)), q.flags != 0});
  }
  return chart;
}

}  // namespace gradebook
