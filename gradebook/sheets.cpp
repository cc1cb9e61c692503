#include "gradebook/sheets.h"

#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "common/cp1251.h"
#include "platform/folders.h"
#include "platform/spreadsheet.h"

namespace gradebook {

namespace fs = std::filesystem;
using namespace velmaro::literals;

SheetTable journalTable(const std::vector<ReportRecord>& journal) {
  SheetTable t;
  t.columns = {{5, "N/N"},  {22, "Фамилия Имя"_w}, {50, "Название  теста"_w},
               {5, "Бал"_w}, {5, "Оцен"_w},        {20, "Дата / Время"_w}};
  t.rows.reserve(journal.size());
  for (const ReportRecord& r : journal) t.rows.push_back({r.student, r.test, r.score, r.grade, r.dateTime});
  return t;
}

SheetTable errorsTable(const std::vector<ErrorTally>& tallies) {
  SheetTable t;
  t.columns = {{5, "N/N"}, {90, "Название вопроса"_w}, {10, "Кол Ошибок"_w}};
  t.rows.reserve(tallies.size());
  for (const ErrorTally& e : tallies) t.rows.push_back({e.text, std::to_string(e.count)});
  return t;
}

fs::path workbookPath(const fs::path& folder, const std::string& titleUtf8, const velmaro::LocalTime& at) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, " %04d-%02d-%02d %02d-%02d-%02d", at.year, at.month, at.day, at.hour, at.minute,
                at.second);
  std::string base = titleUtf8 + stamp;
  auto named = [&](const std::string& name) { return folder / fs::path(std::u8string(name.begin(), name.end())); };
  fs::path path = named(base + ".xlsx");
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(path, ec)); ++n) path = named(base + " (" + std::to_string(n) + ").xlsx");
  return path;
}

void exportTable(const SheetTable& table, const std::string& titleUtf8) {
  fs::path folder = platform::dataFolder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::path book = workbookPath(folder, titleUtf8, velmaro::clock().now());
  velmaro::Status written = velmaro::writeSheet(book, table.columns, table.rows);
  if (!written) throw std::runtime_error(velmaro::toUtf8(written.error()));
  platform::openWorkbook(book);
}

}  // namespace gradebook
