#pragma once
// The item statistics from the command line, for a school's own reporting:
//   gradebook --stats DIR                the figures as text (UTF-8)
//   gradebook --stats DIR --csv FILE     the three tables of the workbook's
//                                        statistics sheets as CSV
//                                        (Windows-1251, CR LF, ";")
//   gradebook --stats DIR --pdf FILE     the printout, one page a test
// DIR is a report folder; every report in it is one row, as in a journal
// collected from it. No window opens.
#include <optional>
#include <ostream>
#include <vector>

#include "common/commandline.h"
#include "gradebook/statistics.h"

namespace gradebook {

// --stats, --csv and --pdf, for the program's usage.
std::vector<velmaro::Option> statisticsOptions();

// The exit code when the command line asks for the statistics (0 done, 1 a
// folder or file failed, 2 --csv or --pdf without --stats), nothing
// otherwise. `printer` writes the PDF (null: --pdf is refused).
std::optional<int> statisticsCommand(const velmaro::CommandLine& line, const StatisticsPrinter& printer,
                                     std::ostream& out, std::ostream& err);

}  // namespace gradebook
