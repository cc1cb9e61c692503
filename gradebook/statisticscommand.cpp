/*
 * Runs the item statistics without a window, from the command line to text, CSV or PDF. The
 * options are checked first, then the reports of the folder are parsed and the figures gathered,
 * and only then is output written, so a wrong option, a missing folder or a failed report leaves
 * no partial result. Report texts stay in Windows-1251 and are turned into UTF-8 only for the
 * console. The PDF is left to the printer that the caller passes in.
 */
#include "gradebook/statisticscommand.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/cp1251.h"
#include "common/format.h"
#include "common/textfile.h"
#include "gradebook/collect.h"
#include "gradebook/sheets.h"
#include "gradebook/statisticstext.h"

namespace gradebook {

namespace fs = std::filesystem;
using namespace velmaro::literals;

namespace {

// A table with its columns padded to their widest cell (Windows-1251: a
// byte a character), the last column unpadded.
std::vector<std::string> tableLines(const TextTable& table) {
  // The widths are taken from the header and all rows before any line is built, so the padding
  // below is never negative. Cells beyond the header's columns are not measured: a row must not be
  // longer than the header.
  std::vector<std::size_t> widths(table.header.size(), 0);
  auto measure = [&](const std::vector<std::string>& row) {
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
      widths[c] = std::max(widths[c], row[c].size());
  };
  measure(table.header);
  for (const auto& row : table.rows) measure(row);
  auto line = [&](const std::vector<std::string>& row) {
    std::string out;
    for (std::size_t c = 0; c < row.size(); ++c) {
      out += row[c];
      // Two spaces part the columns: in a column 7 wide the cell "5" is followed by 6 + 2 = 8
      // spaces.
      if (c + 1 < row.size()) out += std::string(widths[c] - row[c].size() + 2, ' ');
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  };
  std::vector<std::string> lines = {line(table.header)};
  for (const auto& row : table.rows) lines.push_back(line(row));
  return lines;
}

// Each test ends with a blank line, the last one too, so the tests stay apart without a separator
// of their own.
std::vector<std::string> textReport(const std::vector<TestStats>& tests) {
  std::vector<std::string> lines;
  auto add = [&](std::vector<std::string> more) { lines.insert(lines.end(), more.begin(), more.end()); };
  for (const TestStats& t : tests) {
    lines.push_back(t.title);
    lines.push_back(summaryText(t));
    lines.push_back({});
    add(tableLines(gradeTable(t)));
    lines.push_back({});
    add(tableLines(classTable(t)));
    lines.push_back({});
    add(tableLines(questionTable(t, questionOrder(t, QuestionOrder::Number))));
    lines.push_back({});
    add(methodLines(t));
    lines.push_back({});
  }
  return lines;
}

// A value that is neither text nor a number gives an empty field.
std::string csvField(const velmaro::SheetValue& value) {
  std::string text;
  if (const auto* s = std::get_if<std::string>(&value)) text = *s;
  else if (const auto* n = std::get_if<double>(&value)) text = velmaro::formatReal(*n);
  // Quotes are added only where a separator, a quote or a line break would split the field; inner
  // quotes are doubled, so a;"b" becomes "a;""b""".
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The statistics sheets one after another, a blank line between them,
// each with its header and without the row numbers.
std::vector<std::string> csvLines(const std::vector<TestStats>& tests) {
  std::vector<std::string> lines;
  for (const velmaro::SheetPage& page : statisticsPages(tests)) {
    if (!lines.empty()) lines.push_back({});
    std::string header;
    // Column 0 is left out of the header while the rows are written from cell 0, so caption c
    // stands over cell c - 1.
    for (std::size_t c = 1; c < page.columns.size(); ++c)
      header += (c > 1 ? ";" : "") + csvField(page.columns[c].caption);
    lines.push_back(header);
    for (const auto& row : page.rows) {
      std::string line;
      for (std::size_t c = 0; c < row.size(); ++c) line += (c ? ";" : "") + csvField(row[c]);
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace

std::vector<velmaro::Option> statisticsOptions() {
  return {{"--stats", "ПАПКА", "статистика по вопросам отчетов папки, без окна: текстом"},
          {"--csv", "ФАЙЛ", "с --stats: таблицы статистики в файл CSV (Windows-1251, \";\")"},
          {"--pdf", "ФАЙЛ", "с --stats: статистика для печати в файл PDF, страница на тест"}};
}

std::optional<int> statisticsCommand(const velmaro::CommandLine& line, const StatisticsPrinter& printer,
                                     std::ostream& out, std::ostream& err) {
  if (!line.has("--stats")) {
    if (!line.has("--csv") && !line.has("--pdf")) return std::nullopt;
    err << "--csv и --pdf пишут статистику: укажите и папку отчетов, --stats ПАПКА\n";
    return 2;
  }
  // The messages come in Windows-1251, the console gets UTF-8.
  auto fail = [&](const std::string& text1251) {
    err << velmaro::toUtf8(text1251) << "\n";
    return 1;
  };
  const fs::path folder = line.value("--stats");
  std::error_code ec;
  // With the error code a folder that cannot be examined does not throw but counts as missing.
  if (!fs::is_directory(folder, ec)) return fail("Нет папки отчетов: "_w + velmaro::pathTo1251(folder));
  if (line.has("--pdf") && !printer) return fail("PDF здесь не записать: нет средств печати."_w);

  ReportFolder reports(folder);
  std::vector<ReportRecord> journal = reports.list();
  // The records must be parsed before they are gathered; the first report that fails ends the
  // command.
  for (ReportRecord& record : journal)
    if (velmaro::Status parsed = parseReportFile(reports, record); !parsed) return fail(parsed.error());
  velmaro::Result<std::vector<TestStats>> stats = gatherStatistics(reports, journal);
  if (!stats) return fail(stats.status.error());

  if (!line.has("--csv") && !line.has("--pdf")) {
    for (const std::string& text : textReport(stats.value)) out << velmaro::toUtf8(text) << "\n";
    return 0;
  }
  // Both files may be asked for in one run. The CSV goes first and stays on disk if the PDF then
  // fails.
  if (line.has("--csv"))
    if (velmaro::Status written = velmaro::writeLines(line.value("--csv"), csvLines(stats.value)); !written)
      return fail(written.error());
  if (line.has("--pdf"))
    if (velmaro::Status written = printer(stats.value, line.value("--pdf")); !written)
      return fail(written.error());
  return 0;
}

}  // namespace gradebook
