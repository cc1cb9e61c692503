#include "gradebook/deletion.h"

#include "gradebook/collect.h"

namespace gradebook {

void deleteReports(const ReportFolder& folder, const std::vector<ReportRecord>& journal) {
  for (const ReportRecord& record : journal) (void)folder.discard(record);
}

}  // namespace gradebook
