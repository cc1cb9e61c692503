#pragma once
// The two charts of a test's statistics, for the window and the printout.
#include <cstddef>
#include <vector>

#include "gradebook/statistics.h"
#include "ui/barchart.h"

namespace gradebook {

// Attempts per grade, 2 to 5.
ui::BarChartData gradeChart(const TestStats& test);
// The share of wrong answers per question in percent, in `order` (indices
// into test.questions); flagged questions marked.
ui::BarChartData questionChart(const TestStats& test, const std::vector<std::size_t>& order);

}  // namespace gradebook
