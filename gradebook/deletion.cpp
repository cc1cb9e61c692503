#include "gradebook/deletion.h"

#include <system_error>

namespace gradebook {

namespace fs = std::filesystem;

void deleteReports(const std::vector<ReportRecord>& journal) {
  for (const ReportRecord& record : journal) {
    std::error_code ec;
    fs::file_status st = fs::symlink_status(record.path, ec);
    if (ec || !(fs::is_regular_file(st) || fs::is_symlink(st))) continue;
    fs::remove(record.path, ec);
  }
}

}  // namespace gradebook
