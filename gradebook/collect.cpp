#include "gradebook/collect.h"

#include <system_error>

namespace gradebook {

namespace fs = std::filesystem;

bool isReportName(const fs::path& name) {
  const std::string& s = name.native();
  if (s.size() < 4) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return s[s.size() - 4] == '.' && lower(s[s.size() - 3]) == 't' && lower(s[s.size() - 2]) == 'x' &&
         lower(s[s.size() - 1]) == 't';
}

namespace {

// True when `inner` lies inside `outer`; both canonical.
bool within(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
    if (i == inner.end() || *i != *o) return false;
  return true;
}

// A link is taken when it resolves to a regular file inside the folder.
bool linkStaysInside(const fs::path& link, const fs::path& canonicalFolder) {
  std::error_code ec;
  fs::path target = fs::canonical(link, ec);
  if (ec) return false;
  return within(target, canonicalFolder) && fs::is_regular_file(target, ec);
}

}  // namespace

std::vector<ReportRecord> listReports(const fs::path& folder) {
  std::vector<ReportRecord> records;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return records;
  fs::path canonicalFolder;  // found when the first link shows up
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::directory_entry& entry = *it;
    if (!isReportName(entry.path().filename())) continue;
    std::error_code sec;
    fs::file_status st = entry.symlink_status(sec);
    if (sec) continue;
    if (fs::is_symlink(st)) {
      if (canonicalFolder.empty()) canonicalFolder = fs::canonical(folder, sec);
      if (sec || !linkStaysInside(entry.path(), canonicalFolder)) continue;
    } else if (!fs::is_regular_file(st)) {
      continue;
    }
    records.push_back(ReportRecord{entry.path(), {}, {}, {}, {}, {}});
  }
  return records;
}

}  // namespace gradebook
