/*
 * Writes workbooks with writeSheet into a scratch folder and reads them back from the .xlsx zip,
 * so the checks are on the file itself and not on the writer's own state. Captions and values go
 * in as Windows-1251 and are compared as UTF-8 after reading. Besides layout and text, the tests
 * cover over-long cells, targets that cannot be written, a failure part way through the rows, and
 * the permissions of the result. The row fault and the file-creation mask are process-wide, so
 * both are held by scoped objects that undo them when a test or case ends.
 */
#include "common/sheet.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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
using testing::member;
using testing::readBack;
using testing::Sheet;

// Runs with the given file-creation mask and puts the old one back.
class Umask {
 public:
  // umask returns the mask it replaces, which is the only way this class learns the value to
  // restore.
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

TEST(Workbooks, JournalExportHasItsLayoutAndCells) {
  ScratchDir dir;
  const std::vector<SheetColumn> columns = {
      {5, "N/N"},   {22, "Фамилия Имя"_w}, {50, "Название  теста"_w},
      {5, "Бал"_w}, {5, "Оцен"_w},         {20, "Дата / Время"_w},
  };
  // Each row has five values for six columns: the writer fills the first column with the row's
  // number, so value 0 lands in column B.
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
  // Only the row number is a numeric cell; " 7" keeps its leading blank because it is stored as a
  // string.
  EXPECT_FALSE(s.numeric["D2"]);  // values go in as text
  EXPECT_EQ(s.cells["E2"], " 4");
  EXPECT_EQ(s.cells["F2"], " 05.03.2024 ,9:05:07");
  EXPECT_EQ(s.cells["A3"], "2");
  EXPECT_EQ(s.cells["B3"], " Ёлкин");
  // Asked with count, since operator[] would add C3 to the map and spoil the total below.
  EXPECT_EQ(s.cells.count("C3"), 0u);  // an empty value is an empty cell
  EXPECT_EQ(s.cells["D3"], " 10");
  for (const char* ref : {"A2", "B2", "D2", "A3", "F3"}) EXPECT_FALSE(isBold(s, ref)) << ref;
  // Six captions, six cells in the first row, and five in the second, where C3 is left out.
  EXPECT_EQ(s.cells.size(), 6u + 6u + 5u);
}

TEST(Workbooks, RosterExportWithNoRowsIsTheHeaderOnly) {
  ScratchDir dir;
  auto book = dir / "roster.xlsx";
  ASSERT_TRUE(writeSheet(book, {{5, "N/N"}, {30, "Фамилия Имя"_w}, {15, "Группа"_w}, {8, "Пароль"_w}}, {}));
  Sheet s = readBack(book);
  EXPECT_EQ(s.cells.size(), 4u);
  EXPECT_EQ(s.cells["D1"], "Пароль");
  EXPECT_EQ(s.widths[2], "30.7109375");
  EXPECT_EQ(s.widths[4], "8.7109375");
}

// Two ways to fail: the parent folder does not exist, or the target name is taken by a folder. The
// closing listing shows that neither attempt created "missing" or left a temporary file.
TEST(Workbooks, UnwritableTargetIsReportedAndLeavesNothing) {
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

TEST(Workbooks, CellsLongerThanACellHoldsAreCutWithAMark) {
  // The mark counts towards the limit, so a cut cell keeps this many bytes of its text. A text of
  // exactly kSheetCellMax stays whole; one byte more loses its end to the mark.
  const std::size_t room = kSheetCellMax - kSheetCutMark.size();
  const struct {
    std::size_t length;
    bool cut;
  } cases[] = {{0, false},
               {kSheetCellMax - 1, false},
               {kSheetCellMax, false},
               {kSheetCellMax + 1, true},
               {40000, true}};
  for (const auto& c : cases) {
    std::string text;
    // Alternates Latin letters with Windows-1251 Cyrillic bytes, so neighbours differ and a cut
    // shifted by one byte would show.
    for (std::size_t i = 0; i < c.length; ++i)
      text += i % 2 ? static_cast<char>(0xC0 + i % 32) : static_cast<char>('a' + i % 26);
    const std::string fitted = fitSheetCell(text);
    SCOPED_TRACE(c.length);
    if (!c.cut) {
      EXPECT_EQ(fitted, text);
      continue;
    }
    EXPECT_EQ(fitted.size(), kSheetCellMax);
    EXPECT_EQ(fitted.substr(0, room), text.substr(0, room));
    EXPECT_EQ(fitted.substr(room), kSheetCutMark);
  }
}

TEST(Workbooks, LongCellIsWrittenCutAndTheRestStays) {
  ScratchDir dir;
  const std::string longText(40000, 'x');
  auto book = dir / "book.xlsx";
  auto st =
      writeSheet(book, {{5, "N/N"}, {30, "Текст"_w}, {5, "Бал"_w}}, {{longText, " 3"}, {"после"_w, " 4"}});
  ASSERT_TRUE(st) << toUtf8(st.error());
  EXPECT_TRUE(fs::is_regular_file(book));
  // The cut text holds no markup, so it is found whole in the shared strings.
  const std::string strings = member(book, "xl/sharedStrings.xml");
  // The closing "<", with the ">" added in the search, ties the match to the whole cell: nothing
  // may stand before the text or after the mark.
  const std::string cut =
      std::string(kSheetCellMax - kSheetCutMark.size(), 'x') + toUtf8(kSheetCutMark) + "<";
  EXPECT_NE(strings.find(">" + cut), std::string::npos);
  // A run one longer than the kept part would mean that the cut came too late.
  EXPECT_EQ(strings.find(std::string(kSheetCellMax - kSheetCutMark.size() + 1, 'x')), std::string::npos);
  EXPECT_NE(strings.find("<t>после</t>"), std::string::npos);
  // C3 holds " 4" of the second row, so writing went on past the cut cell to the end.
  EXPECT_NE(member(book, "xl/worksheets/sheet1.xml").find("<c r=\"C3\""), std::string::npos);
}

TEST(Workbooks, FailureInTheMiddleKeepsTheRowsBeforeIt) {
  ScratchDir dir;
  // Rows count from 0 without the header, so the third one fails. The two before it stand in sheet
  // rows 2 and 3, and the message reports 2 of 4.
  testing::InjectedRowFault fault(2, "injected");
  auto book = dir / "book.xlsx";
  auto st = writeSheet(book, {{5, "N/N"}, {30, "Фамилия Имя"_w}},
                       {{"Первый"_w}, {"Второй"_w}, {"Третий"_w}, {"Четвертый"_w}});
  EXPECT_FALSE(st);
  EXPECT_TRUE(st.is(SheetFailure::PartKept));
  EXPECT_EQ(toUtf8(st.error()),
            "Не удалось записать книгу " + book.string() + ": injected\nЗаписано строк: 2 из 4.");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"book.xlsx"});
  Sheet s = readBack(book);
  EXPECT_EQ(s.cells["B1"], "Фамилия Имя");
  EXPECT_EQ(s.cells["B2"], "Первый");
  EXPECT_EQ(s.cells["B3"], "Второй");
  // Not even the number of the failed row may remain in column A.
  EXPECT_EQ(s.cells.count("A4"), 0u);
  EXPECT_EQ(s.cells.count("B4"), 0u);
}

// Under mask 022 an ordinary new file gets 0666 less 022, which is 0644. With mask 0 nothing is
// taken away, so that case shows that 0600 comes from the writer and not from the mask.
TEST(Workbooks, WhoMayReadTheWorkbook) {
  const struct {
    SheetReaders readers;
    mode_t mask;
    fs::perms expected;
  } cases[] = {
      {SheetReaders::Usual, 022, fs::perms(0644)},
      {SheetReaders::OwnerOnly, 022, fs::perms(0600)},
      {SheetReaders::OwnerOnly, 0, fs::perms(0600)},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    // Declared after the scratch folder, so the folder is made under the old mask, and the old
    // mask is back before the folder is destroyed.
    Umask mask(c.mask);
    auto book = dir / "book.xlsx";
    ASSERT_TRUE(writeSheet(book, {{5, "N/N"}, {8, "Пароль"_w}}, {{"12345678"}}, c.readers));
    EXPECT_EQ(fs::status(book).permissions(), c.expected) << std::oct << c.mask;
    EXPECT_EQ(readBack(book).cells["B2"], "12345678");
  }
}

}  // namespace
}  // namespace velmaro
