/*
 * Writes roster workbooks into a scratch folder and reads them back to compare their content, or
 * checks how a failed write is reported. Names go in as `_w` strings and are compared with plain
 * literals after reading, so the text conversion is tested along with the layout. The last test
 * runs the whole export, which takes no folder argument, and therefore swaps the process-wide home
 * folder, shell and file mask for its duration.
 */
#include "platform/spreadsheet.h"
#include "roster/rosterexport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/shell.h"

#include "common/cp1251.h"
#include "tests/unit/common/sheet_readback.h"
#include "tests/unit/common/support.h"

namespace roster {
namespace {

using namespace velmaro::literals;
using velmaro::testing::ScratchDir;
namespace fs = std::filesystem;

TEST(RosterExports, WorkbookHoldsEveryAccountInRosterOrder) {
  ScratchDir dir;
  const std::vector<velmaro::StudentAccount> students = {
      {"Иванов Иван"_w, "7А"_w, "12345678"},
      {" Ёлкина & Ко"_w, "Нет такой"_w, "00000001"},
  };
  auto book =
      platform::writeWorkbook(dir / "velmaro", kRosterWorkbookTitle, rosterColumns(), rosterRows(students));
  // An ASSERT, because the lines below use the path that only a successful write gives.
  ASSERT_TRUE(book) << velmaro::toUtf8(book.status.error());
  EXPECT_EQ(book.value.parent_path(), dir / "velmaro");

  auto s = velmaro::testing::readBack(book.value);
  EXPECT_EQ(s.sheetName, "Лист № 1");
  // Keyed by column number, counted from 1.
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
  // The leading blank and the ampersand must both survive the trip through the file.
  EXPECT_EQ(s.cells["B3"], " Ёлкина & Ко");
  // Stored as a number, this password would lose its leading zeros.
  EXPECT_EQ(s.cells["D3"], "00000001");
  // One header row and two accounts end at row 3.
  EXPECT_EQ(s.cells.count("A4"), 0u);
}

TEST(RosterExports, UnwritableFolderIsReported) {
  ScratchDir dir;
  // A plain file in the folder's place makes the write fail whatever rights the test runs with;
  // permission bits would not stop root.
  velmaro::testing::spit(dir / "velmaro", "a file where the folder should be");
  auto book = platform::writeWorkbook(dir / "velmaro", kRosterWorkbookTitle, rosterColumns(), {});
  EXPECT_FALSE(book);
  EXPECT_FALSE(book.status.error().empty());
}

// The accounts workbook lists every password: its owner alone may read it,
// whatever the file-creation mask would allow. It is opened all the same.
TEST(RosterExports, AccountsWorkbookIsReadableByItsOwnerOnly) {
  ScratchDir dir;
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", dir.path().c_str(), 1);
  platform::RecordingShell shell;
  platform::setShell(&shell);
  // Under this mask a file created with the usual 0666 would end as 0644, so finding 0600 below
  // shows that the export restricts the file itself.
  const mode_t oldMask = ::umask(022);

  auto st = exportAccounts({{"Иванов Иван"_w, "7А"_w, "12345678"}});

  ::umask(oldMask);
  // The shared state is put back before the first ASSERT, since a failing ASSERT leaves the
  // function at once. The shell is a local object and must not stay registered after it is
  // destroyed.
  platform::setShell(nullptr);
  setenv("HOME", oldHome.c_str(), 1);
  ASSERT_TRUE(st) << velmaro::toUtf8(st.error());
  std::vector<fs::path> books;
  for (const auto& e : fs::directory_iterator(dir / "velmaro")) books.push_back(e.path());
  // Exactly one entry: no helper file may be left beside the workbook.
  ASSERT_EQ(books.size(), 1u);
  EXPECT_EQ(fs::status(books[0]).permissions(), fs::perms(0600));
  EXPECT_EQ(shell.log(), std::vector<std::string>{"open " + books[0].string()});
  EXPECT_EQ(velmaro::testing::readBack(books[0]).cells["D2"], "12345678");
}

}  // namespace
}  // namespace roster
