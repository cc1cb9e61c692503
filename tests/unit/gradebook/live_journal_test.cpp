// The journal that follows its report folder: reports saved while it is
// open join it in the order of the last sort, removed ones leave it, and a
// report saved while the journal collects is shown once. The headless
// clock drives the looks at the folder.
#include <gtest/gtest.h>

#include <atomic>

#include "common/cp1251.h"
#include "common/filecalls.h"
#include "common/textfile.h"
#include "gradebook/program.h"
#include "support.h"
#include "ui/headless/headless_backend.h"

namespace gradebook {
namespace {

namespace fs = std::filesystem;
using velmaro::toCp1251;

class LiveJournals : public ::testing::Test {
 protected:
  void SetUp() override {
    reports_ = dir_ / "reports";
    fs::create_directories(reports_);
    for (const char* student : {"Борисов", "Егоров", "Глебов"}) save(student);
    ASSERT_TRUE(velmaro::writeLines(dir_ / "config.cfg", {"", "reports", "", "1", "0", "0"}));
    before_ = fs::current_path();
    fs::current_path(dir_.path());
    ui::Application::instance().reset();
    ui::Application::instance().setBackend(&backend_);
    program_ = createProgram();
    journal().showForm();
  }
  void TearDown() override {
    program_.reset();
    ui::Application::instance().reset();
    fs::current_path(before_);
  }
  Program& program() { return static_cast<Program&>(*program_); }
  JournalWindow& journal() { return program().journal; }
  fs::path fileOf(const std::string& student) { return reports_ / (student + ".txt"); }
  // A report of `student` as the trainer saves it: written aside, then
  // renamed into place.
  void save(const std::string& student) {
    const fs::path aside = reports_ / ".aside";
    ASSERT_TRUE(velmaro::writeLines(
        aside,
        {"head", toCp1251("Сети"), "c:\\velmaro\\5" + toCp1251(" Оценка " + student + "Дата 01_02_2024")}));
    fs::rename(aside, fileOf(student));
  }
  void click(ui::MenuItem& item) {
    std::string why;
    ASSERT_TRUE(item.userClick(why)) << why;
  }
  // The students of the grid's rows, in order.
  std::vector<std::string> students() {
    std::vector<std::string> out;
    for (int row = 1; row < journal().StringGrid1.rowCount(); ++row)
      out.push_back(velmaro::toUtf8(journal().StringGrid1.cell(1, row)));
    return out;
  }

  testing::ScratchDir dir_;
  fs::path reports_, before_;
  ui::HeadlessBackend backend_;
  std::unique_ptr<ui::Program> program_;
};

TEST_F(LiveJournals, NewReportsJoinInTheSortOrderAndRemovedOnesLeave) {
  click(journal().N7);
  ASSERT_EQ(students(), (std::vector<std::string>{" Борисов", " Глебов", " Егоров"}));
  click(journal().N15);
  EXPECT_TRUE(journal().following());
  save("Вяземский");
  save("Жуков");
  backend_.advance(1000);
  EXPECT_EQ(students(), (std::vector<std::string>{" Борисов", " Вяземский", " Глебов", " Егоров", " Жуков"}));
  EXPECT_EQ(program().state.journal.size(), 5u);
  fs::remove(fileOf("Глебов"));
  backend_.advance(1000);
  EXPECT_EQ(students(), (std::vector<std::string>{" Борисов", " Вяземский", " Егоров", " Жуков"}));
  // Off again: the folder is no longer looked at.
  click(journal().N15);
  EXPECT_FALSE(journal().following());
  save("Абрамов");
  backend_.advance(5000);
  EXPECT_EQ(students().size(), 4u);
  EXPECT_TRUE(backend_.messages().empty());
}

// The folder gets a new report while its names are being listed; whether
// the listing took it or not, once the collection is over and the folder
// has been looked at, the report has exactly one row.
TEST_F(LiveJournals, ReportSavedDuringTheCollectionIsShownOnce) {
  click(journal().N15);
  std::atomic<bool> saved{false};
  velmaro::FileCalls calls;
  calls.readFolder = [&](int folderFd, const velmaro::EntryVisitor& each) {
    return velmaro::systemFileCalls().readFolder(folderFd, [&](const velmaro::FolderEntry& e) {
      each(e);
      if (!saved.exchange(true)) save("Дмитриев");
    });
  };
  {
    velmaro::ScopedFileCalls saving(calls);
    ui::Application::instance().dispatch([&] { journal().Collect(reports_); });
  }
  backend_.advance(1000);
  backend_.advance(1000);
  std::vector<std::string> shown = students();
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{" Борисов", " Глебов", " Дмитриев", " Егоров"}));
}

}  // namespace
}  // namespace gradebook
