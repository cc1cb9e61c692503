#include "gradebook/sheets.h"

#include "common/cp1251.h"
#include "platform/spreadsheet.h"

namespace gradebook {

namespace fs = std::filesystem;
using namespace velmaro::literals;

SheetTable journalTable(const std::vector<ReportRecord>& journal) {
  SheetTable t;
  t.columns = {{5, "N/N"},   {22, "Фамилия Имя"_w}, {50, "Название  теста"_w},
               {5, "Бал"_w}, {5, "Оцен"_w},         {20, "Дата / Время"_w}};
  t.rows.reserve(journal.size());
  for (const ReportRecord& r : journal)
    t.rows.push_back({std::string(r.student()), std::string(r.test()), std::string(r.score()),
                      std::string(r.grade()), std::string(r.dateTime())});
  return t;
}

SheetTable errorsTable(const std::vector<ErrorTally>& tallies) {
  SheetTable t;
  t.columns = {{5, "N/N"}, {90, "Название вопроса"_w}, {10, "Кол Ошибок"_w}};
  t.rows.reserve(tallies.size());
  for (const ErrorTally& e : tallies) t.rows.push_back({e.text, std::to_string(e.count)});
  return t;
}

velmaro::Status exportTable(const SheetTable& table, const std::string& titleUtf8) {
  return platform::exportWorkbook(titleUtf8, table.columns, table.rows);
}

}  // namespace gradebook
