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
  // The paths first, then the records made in a list of exactly their
  // number: a list of records grown as it goes would hold up to twice the
  // records' room while it moves them.
  std::vector<std::string> paths;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return {};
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
    paths.push_back(entry.path().native());
  }
  std::vector<ReportRecord> records(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) records[i].path = std::move(paths[i]);
  return records;
}

}  // namespace gradebook
