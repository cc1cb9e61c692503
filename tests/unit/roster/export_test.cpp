#include "platform/spreadsheet.h"
#include "roster/rosterexport.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "tests/unit/common/sheet_readback.h"
#include "tests/unit/common/support.h"

namespace roster {
namespace {

using namespace velmaro::literals;
using velmaro::testing::ScratchDir;
namespace fs = std::filesystem;

TEST(RosterExport, WorkbookHoldsEveryAccountInRosterOrder) {
  ScratchDir dir;
  const std::vector<velmaro::StudentAccount> students = {
      {"Иванов Иван"_w, "7А"_w, "12345678"},
      {" Ёлкина & Ко"_w, "Нет такой"_w, "00000001"},
  };
  auto book =
      platform::writeWorkbook(dir / "velmaro", kRosterWorkbookTitle, rosterColumns(), rosterRows(students));
  ASSERT_TRUE(book) << velmaro::toUtf8(book.status.error());
  EXPECT_EQ(book.value.parent_path(), dir / "velmaro");

  auto s = velmaro::testing::readBack(book.value);
  EXPECT_EQ(s.sheetName, "Лист № 1");
  const std::map<int, std::string> widths = {
      {1, "5.7109375"}, {2, "30.7109375"}, {3, "15.7109375"}, {4, "8.7109375"}};
  EXPECT_EQ(s.widths, widths);
  const std::map<std::string, std::string> header = {
      {"A1", "N/N"}, {"B1", "Фамилия Имя"}, {"C1", "Группа"}, {"D1", "Пароль"}};
  for (const auto& [ref, caption] : header) {
    EXPECT_EQ(s.cells[ref], caption);
    EXPECT_TRUE(velmaro::testing::isBold(s, ref)) << ref;
  }
  EXPECT_EQ(s.cells["A2"], "1");
  EXPECT_EQ(s.cells["B2"], "Иванов Иван");
  EXPECT_EQ(s.cells["C2"], "7А");
  EXPECT_EQ(s.cells["D2"], "12345678");
  EXPECT_FALSE(s.numeric["D2"]);  // a password is text, as it stands
  EXPECT_EQ(s.cells["A3"], "2");
  EXPECT_EQ(s.cells["B3"], " Ёлкина & Ко");
  EXPECT_EQ(s.cells["D3"], "00000001");
  EXPECT_EQ(s.cells.count("A4"), 0u);
}

TEST(RosterExport, UnwritableFolderIsReported) {
  ScratchDir dir;
  velmaro::testing::spit(dir / "velmaro", "a file where the folder should be");
  auto book = platform::writeWorkbook(dir / "velmaro", kRosterWorkbookTitle, rosterColumns(), {});
  EXPECT_FALSE(book);
  EXPECT_FALSE(book.status.error().empty());
}

}  // namespace
}  // namespace roster
