#include "gradebook/deletion.h"

#include "gradebook/collect.h"

namespace gradebook {

void deleteReports(const ReportFolder& folder, const std::vector<ReportRecord>& journal) {
  // A report that stays is passed over without a word, and the next one
  // is deleted all the same.
  for (const ReportRecord& record : journal) (void)folder.discard(record);
}

}  // namespace gradebook
