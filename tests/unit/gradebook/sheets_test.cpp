#include "gradebook/sheets.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/cp1251.h"
#include "gradebook/collect.h"
#include "gradebook/sorting.h"
#include "platform/shell.h"
#include "support.h"
#include "tests/unit/common/sheet_readback.h"

namespace gradebook {
namespace {
namespace fs = std::filesystem;
using velmaro::toCp1251;
using velmaro::testing::isBold;
using velmaro::testing::readBack;

// HOME points at a scratch folder and the shell records instead of opening.
class Export : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* home = std::getenv("HOME");
    oldHome_ = home ? home : "";
    setenv("HOME", dir_.path().c_str(), 1);
    platform::setShell(&shell_);
  }
  void TearDown() override {
    platform::setShell(nullptr);
    setenv("HOME", oldHome_.c_str(), 1);
  }
  // The one workbook written into the data folder.
  fs::path written() const {
    std::vector<fs::path> books;
    for (const auto& e : fs::directory_iterator(dir_ / "velmaro")) books.push_back(e.path());
    EXPECT_EQ(books.size(), 1u);
    return books.empty() ? fs::path() : books.front();
  }
  testing::ScratchDir dir_;
  platform::RecordingShell shell_;
  std::string oldHome_;
};

TEST_F(Export, JournalInJournalOrder) {
  ReportFolder folder(testing::classFolder());
  auto journal = folder.list();
  for (auto& r : journal) parseReportFile(folder, r);
  sortJournal(journal, SortKey::Test);
  sortJournal(journal, SortKey::Grade);
  sortJournal(journal, SortKey::Student);
  exportTable(journalTable(journal), "Журнал оценок");

  fs::path book = written();
  EXPECT_EQ(shell_.log(), std::vector<std::string>{"open " + book.string()});
  auto s = readBack(book);
  EXPECT_EQ(s.sheetName, "Лист № 1");
  const std::map<int, std::string> widths = {{1, "5.7109375"}, {2, "22.7109375"}, {3, "50.7109375"},
                                             {4, "5.7109375"}, {5, "5.7109375"},  {6, "20.7109375"}};
  EXPECT_EQ(s.widths, widths);
  const std::pair<const char*, const char*> header[] = {
      {"A1", "N/N"}, {"B1", "Фамилия Имя"}, {"C1", "Название  теста"},
      {"D1", "Бал"}, {"E1", "Оцен"},        {"F1", "Дата / Время"}};
  for (auto [ref, caption] : header) {
    EXPECT_EQ(s.cells[ref], caption);
    EXPECT_TRUE(isBold(s, ref)) << ref;
  }
  // rows 1 to 3 have no student; then the students in byte order
  EXPECT_EQ(s.cells["A2"], "1");
  EXPECT_EQ(s.cells["C3"], "Вопрос: 1   Не правильно");
  EXPECT_EQ(s.cells["F4"], "velmaro\\3 Оценка К");
  EXPECT_EQ(s.cells["A5"], "4");
  EXPECT_EQ(s.cells["B5"], " Иванов Иван 7а");
  EXPECT_EQ(s.cells["C5"], "Сети");
  EXPECT_EQ(s.cells["D5"], " 3");
  EXPECT_EQ(s.cells["E5"], " 3");
  EXPECT_EQ(s.cells["F5"], " 04_03_2024 14_20_");
  EXPECT_EQ(s.cells["E6"], " 4");
  EXPECT_EQ(s.cells["B7"], " Петров Петр 7а");
  EXPECT_EQ(s.cells["B8"], " Сидорова Анна 7б");
  EXPECT_EQ(s.cells["F8"], " 06_03_2024 8_00_0");
  EXPECT_FALSE(isBold(s, "B8"));
  EXPECT_EQ(s.cells.count("A9"), 0u);
}

TEST_F(Export, ErrorsInResultOrder) {
  std::vector<ErrorTally> result = {
      {toCp1251("Что такое браузер?"), 3}, {toCp1251("Сколько бит в байте?"), 2}, {"", 1}};
  exportTable(errorsTable(result), "Журнал ошибок");
  auto s = readBack(written());
  EXPECT_EQ(s.sheetName, "Лист № 1");
  EXPECT_EQ(s.widths, (std::map<int, std::string>{{1, "5.7109375"}, {2, "90.7109375"}, {3, "10.7109375"}}));
  EXPECT_EQ(s.cells["A1"], "N/N");
  EXPECT_EQ(s.cells["B1"], "Название вопроса");
  EXPECT_EQ(s.cells["C1"], "Кол Ошибок");
  for (const char* ref : {"A1", "B1", "C1"}) EXPECT_TRUE(isBold(s, ref)) << ref;
  EXPECT_EQ(s.cells["B2"], "Что такое браузер?");
  EXPECT_EQ(s.cells["C2"], "3");
  EXPECT_FALSE(s.numeric["C2"]);  // the count goes in as text
  EXPECT_EQ(s.cells["A3"], "2");
  EXPECT_EQ(s.cells["B3"], "Сколько бит в байте?");
  EXPECT_EQ(s.cells["C3"], "2");
  EXPECT_EQ(s.cells["A4"], "3");
  EXPECT_EQ(s.cells.count("B4"), 0u);
  EXPECT_EQ(s.cells["C4"], "1");
}

TEST_F(Export, UnwritableDataFolderIsAnError) {
  testing::spit(dir_ / "velmaro", "a file where the folder should be");
  EXPECT_THROW(exportTable(errorsTable({}), "Журнал ошибок"), std::runtime_error);
  EXPECT_TRUE(shell_.log().empty());
}

}  // namespace
}  // namespace gradebook
