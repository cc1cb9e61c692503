#include "roster/rosterexport.h"

#include <cstdio>
#include <system_error>

#include "common/cp1251.h"
#include "common/textfile.h"

namespace roster {

namespace fs = std::filesystem;
using namespace velmaro::literals;

const std::vector<velmaro::SheetColumn>& rosterColumns() {
  static const std::vector<velmaro::SheetColumn> columns = {
      {5, "N/N"},
      {30, "Фамилия Имя"_w},
      {15, "Группа"_w},
      {8, "Пароль"_w},
  };
  return columns;
}

std::vector<std::vector<std::string>> rosterRows(const std::vector<velmaro::StudentAccount>& students) {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(students.size());
  for (const auto& a : students) rows.push_back({a.name, a.group, a.password});
  return rows;
}

fs::path newWorkbookPath(const fs::path& folder, const velmaro::LocalTime& now) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "uchzap-%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  fs::path path = folder / (std::string(stamp) + ".xlsx");
  for (int n = 2; fs::exists(path); ++n) path = folder / (std::string(stamp) + "-" + std::to_string(n) + ".xlsx");
  return path;
}

velmaro::Result<fs::path> writeRosterWorkbook(const fs::path& folder,
                                             const std::vector<velmaro::StudentAccount>& students) {
  velmaro::Result<fs::path> result;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    result.status = velmaro::Status::failure("Не удалось создать папку"_w + " " + velmaro::pathTo1251(folder) +
                                             ": " + ec.message());
    return result;
  }
  result.value = newWorkbookPath(folder, velmaro::clock().now());
  result.status = velmaro::writeSheet(result.value, rosterColumns(), rosterRows(students));
  return result;
}

}  // namespace roster
