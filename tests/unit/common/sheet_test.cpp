#include "common/sheet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>

#include "common/cp1251.h"
#include "sheet_readback.h"
#include "support.h"

namespace velmaro {
namespace {
using testing::ScratchDir;
namespace fs = std::filesystem;

using testing::isBold;
using testing::readBack;
using testing::Sheet;

TEST(Sheet, JournalExportHasItsLayoutAndCells) {
  ScratchDir dir;
  const std::vector<SheetColumn> columns = {
      {5, "N/N"},   {22, "Фамилия Имя"_w}, {50, "Название  теста"_w},
      {5, "Бал"_w}, {5, "Оцен"_w},         {20, "Дата / Время"_w},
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
  const std::map<int, std::string> widths = {{1, "5.7109375"}, {2, "22.7109375"}, {3, "50.7109375"},
                                             {4, "5.7109375"}, {5, "5.7109375"},  {6, "20.7109375"}};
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
