#include "common/sheet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>

#include "common/cp1251.h"
#include "support.h"

namespace velmaro {
namespace {
using testing::ScratchDir;
namespace fs = std::filesystem;

// One member of the workbook's zip, through the unzip command.
std::string member(const fs::path& book, const std::string& name) {
  std::string command = "unzip -p '" + book.string() + "' '" + name + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  pclose(pipe);
  return out;
}

std::string unescape(std::string s) {
  const std::pair<std::string, std::string> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (std::size_t p; (p = s.find(from)) != std::string::npos;) s.replace(p, from.size(), to);
  return s;
}

// The workbook as the tests look at it: cells by reference ("B2") with
// their UTF-8 text, and the style index of each cell.
struct Sheet {
  std::string sheetName;
  std::map<int, std::string> widths;  // column number -> width attribute
  std::map<std::string, std::string> cells;
  std::map<std::string, bool> numeric;
  std::map<std::string, int> style;
  std::vector<bool> boldXf;  // per cell format: is its font bold
};

Sheet readBack(const fs::path& book) {
  Sheet s;
  std::smatch m;
  std::string workbook = member(book, "xl/workbook.xml");
  if (std::regex_search(workbook, m, std::regex("<sheet name=\"([^\"]*)\""))) s.sheetName = unescape(m[1]);

  std::vector<std::string> shared;
  std::string strings = member(book, "xl/sharedStrings.xml");
  std::regex si("<si><t(?: xml:space=\"preserve\")?>([^<]*)</t></si>");
  for (auto it = std::sregex_iterator(strings.begin(), strings.end(), si); it != std::sregex_iterator(); ++it)
    shared.push_back(unescape((*it)[1]));

  std::string styles = member(book, "xl/styles.xml");
  std::vector<bool> boldFont;
  std::regex font("<font>(.*?)</font>");
  for (auto it = std::sregex_iterator(styles.begin(), styles.end(), font); it != std::sregex_iterator(); ++it)
    boldFont.push_back((*it)[1].str().find("<b/>") != std::string::npos);
  std::string xfs;
  if (std::regex_search(styles, m, std::regex("<cellXfs[^>]*>(.*?)</cellXfs>"))) xfs = m[1];
  std::regex xf("<xf [^>]*fontId=\"(\\d+)\"");
  for (auto it = std::sregex_iterator(xfs.begin(), xfs.end(), xf); it != std::sregex_iterator(); ++it) {
    auto id = static_cast<std::size_t>(std::stoi((*it)[1]));
    s.boldXf.push_back(id < boldFont.size() && boldFont[id]);
  }

  std::string sheet = member(book, "xl/worksheets/sheet1.xml");
  std::regex col("<col min=\"(\\d+)\" max=\"(\\d+)\" width=\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), col); it != std::sregex_iterator(); ++it)
    for (int c = std::stoi((*it)[1]); c <= std::stoi((*it)[2]); ++c) s.widths[c] = (*it)[3];
  std::regex cell("<c r=\"([A-Z]+\\d+)\"([^>]*)><v>([^<]*)</v></c>");
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), cell); it != std::sregex_iterator(); ++it) {
    std::string ref = (*it)[1], attrs = (*it)[2], v = (*it)[3];
    bool isString = attrs.find("t=\"s\"") != std::string::npos;
    s.cells[ref] = isString ? shared.at(static_cast<std::size_t>(std::stoi(v))) : v;
    s.numeric[ref] = !isString;
    std::smatch sm;
    s.style[ref] = std::regex_search(attrs, sm, std::regex("s=\"(\\d+)\"")) ? std::stoi(sm[1]) : 0;
  }
  return s;
}

bool isBold(const Sheet& s, const std::string& ref) {
  auto i = static_cast<std::size_t>(s.style.at(ref));
  return i < s.boldXf.size() && s.boldXf[i];
}

TEST(Sheet, JournalExportHasItsLayoutAndCells) {
  ScratchDir dir;
  const std::vector<SheetColumn> columns = {
      {5, "N/N"},  {22, "Фамилия Имя"_w}, {50, "Название  теста"_w},
      {5, "Бал"_w}, {5, "Оцен"_w},        {20, "Дата / Время"_w},
  };
  const std::vector<std::vector<std::string>> rows = {
      {" Иванов Иван"_w, "Тест по теме <Интернет> & сети"_w, " 7", " 4", " 05.03.2024 ,9:05:07"},
      {" Ёлкин"_w, "", " 10", " 5", "x"},
  };
  auto book = dir / "журнал.xlsx";
  auto st = writeSheet(book, columns, rows);
  ASSERT_TRUE(st) << toUtf8(st.error());
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"журнал.xlsx"});

  Sheet s = readBack(book);
  EXPECT_EQ(s.sheetName, "Лист № 1");
  // widths in characters, stored as the spreadsheet stores them (with the
  // padding of its standard font)
  const std::map<int, std::string> widths = {{1, "5.7109375"},  {2, "22.7109375"}, {3, "50.7109375"},
                                             {4, "5.7109375"},  {5, "5.7109375"},  {6, "20.7109375"}};
  EXPECT_EQ(s.widths, widths);

  const char* headerRefs[] = {"A1", "B1", "C1", "D1", "E1", "F1"};
  for (std::size_t c = 0; c < columns.size(); ++c) {
    EXPECT_EQ(s.cells[headerRefs[c]], toUtf8(columns[c].caption));
    EXPECT_TRUE(isBold(s, headerRefs[c])) << headerRefs[c];
  }
  EXPECT_EQ(s.cells["A2"], "1");
  EXPECT_TRUE(s.numeric["A2"]);
  EXPECT_EQ(s.cells["B2"], " Иванов Иван");  // the leading blank is kept
  EXPECT_EQ(s.cells["C2"], "Тест по теме <Интернет> & сети");
  EXPECT_EQ(s.cells["D2"], " 7");
  EXPECT_FALSE(s.numeric["D2"]);  // values go in as text
  EXPECT_EQ(s.cells["E2"], " 4");
  EXPECT_EQ(s.cells["F2"], " 05.03.2024 ,9:05:07");
  EXPECT_EQ(s.cells["A3"], "2");
  EXPECT_EQ(s.cells["B3"], " Ёлкин");
  EXPECT_EQ(s.cells.count("C3"), 0u);  // an empty value is an empty cell
  EXPECT_EQ(s.cells["D3"], " 10");
  for (const char* ref : {"A2", "B2", "D2", "A3", "F3"}) EXPECT_FALSE(isBold(s, ref)) << ref;
  EXPECT_EQ(s.cells.size(), 6u + 6u + 5u);
}

TEST(Sheet, RosterExportWithNoRowsIsTheHeaderOnly) {
  ScratchDir dir;
  auto book = dir / "roster.xlsx";
  ASSERT_TRUE(writeSheet(book, {{5, "N/N"}, {30, "Фамилия Имя"_w}, {15, "Группа"_w}, {8, "Пароль"_w}}, {}));
  Sheet s = readBack(book);
  EXPECT_EQ(s.cells.size(), 4u);
  EXPECT_EQ(s.cells["D1"], "Пароль");
  EXPECT_EQ(s.widths[2], "30.7109375");
  EXPECT_EQ(s.widths[4], "8.7109375");
}

TEST(Sheet, UnwritableTargetIsReportedAndLeavesNothing) {
  ScratchDir dir;
  auto st = writeSheet(dir / "missing" / "book.xlsx", {{5, "N/N"}}, {{}});
  EXPECT_FALSE(st);
  EXPECT_FALSE(st.error().empty());

  fs::create_directory(dir / "book.xlsx");
  st = writeSheet(dir / "book.xlsx", {{5, "N/N"}}, {{}});
  EXPECT_FALSE(st);
  EXPECT_TRUE(fs::is_directory(dir / "book.xlsx"));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"book.xlsx"});
}

}  // namespace
}  // namespace velmaro
