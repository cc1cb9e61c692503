#pragma once
// The item statistics as a PDF for a staff meeting: one A4 page a test with
// its summary, both charts, the grades, the classes, the questions (the
// flagged ones shaded) and how the figures are made. Needs the Qt
// application (made by the caller).
#include <filesystem>
#include <vector>

#include "common/status.h"
#include "gradebook/statistics.h"

namespace gradebook {

velmaro::Status writeStatisticsPdf(const std::vector<TestStats>& tests, const std::filesystem::path& pdf);
// The same where no Qt application runs (the command line): one is made for
// the writing, off screen unless the environment names a platform.
velmaro::Status writeStatisticsPdfAlone(const std::vector<TestStats>& tests,
                                        const std::filesystem::path& pdf);

}  // namespace gradebook
