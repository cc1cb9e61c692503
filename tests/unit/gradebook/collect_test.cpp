/*
 * Checks which entries of a folder become journal records, first by the name rule alone and then
 * by listing real folders with links, subfolders and many files. Each listing test fills a scratch
 * folder of its own and compares the names found. A listing gives paths only; the student, test
 * and date are still empty at this point.
 */
#include "gradebook/collect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support.h"

namespace gradebook {
namespace {
namespace fs = std::filesystem;
using testing::ScratchDir;
using testing::spit;

// Sorted by bytes so that the order of the listing does not matter: ".hidden.txt", then "B.TXT",
// then "a.txt". Each path must lie directly in `folder`, spelt as the caller gave it.
std::vector<std::string> names(const std::vector<ReportRecord>& records, const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& r : records) {
    EXPECT_EQ(fs::path(r.path()).parent_path(), folder);
    EXPECT_TRUE(r.student().empty() && r.test().empty() && r.dateTime().empty());
    out.push_back(fs::path(r.path()).filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ReportCollection, ReportNames) {
  const std::pair<const char*, bool> cases[] = {
      {"4 Оценка Иванов.txt", true},
      {"x.TXT", true},
      {"x.TxT", true},
      {".txt", true},
      {".скрытый.txt", true},
      {"txt", false},
      {"x.txt ", false},
      {"x.txt.bak", false},
      {"x_txt", false},
      {"x.text", false},
  };
  for (auto [name, taken] : cases) EXPECT_EQ(isReportName(testing::u8path(name)), taken) << name;
}

TEST(ReportCollection, TakesReportFilesAndLinksThatStayInside) {
  ScratchDir root;
  fs::path folder = root / "отчеты";
  // A folder is refused even with a fitting name, and the file inside it shows that the listing
  // does not go deeper.
  fs::create_directories(folder / "архив.txt");
  spit(folder / "a.txt", "1");
  spit(folder / "B.TXT", "2");
  spit(folder / ".hidden.txt", "3");
  spit(folder / "c.txt.bak", "4");
  spit(folder / "d.doc", "5");
  spit(folder / "архив.txt" / "inner.txt", "6");
  spit(root / "secret.txt", "7");
  fs::create_symlink("a.txt", folder / "in.txt");
  // This link and the four after it are left out: two lead outside, one to a folder, one nowhere
  // and one to itself.
  fs::create_symlink(root / "secret.txt", folder / "out.txt");
  fs::create_symlink("../secret.txt", folder / "up.txt");
  fs::create_symlink("архив.txt", folder / "dir.txt");
  fs::create_symlink("gone", folder / "gone.txt");
  fs::create_symlink("loop.txt", folder / "loop.txt");

  auto records = ReportFolder(folder).list();
  EXPECT_EQ(names(records, folder), (std::vector<std::string>{".hidden.txt", "B.TXT", "a.txt", "in.txt"}));
}

TEST(ReportCollection, FolderBehindALinkIsListed) {
  ScratchDir root;
  fs::create_directories(root / "real");
  spit(root / "real" / "r.txt", "1");
  fs::create_symlink("r.txt", root / "real" / "same.txt");
  fs::create_symlink(root / "real", root / "share");
  // The records keep the path through the link "share", not that of the real folder, and a link
  // inside it still counts as staying inside.
  EXPECT_EQ(names(ReportFolder(root / "share").list(), root / "share"),
            (std::vector<std::string>{"r.txt", "same.txt"}));
}

TEST(ReportCollection, MissingOrEmptyFolderGivesNoRecords) {
  ScratchDir root;
  EXPECT_TRUE(ReportFolder(root / "нет").list().empty());
  EXPECT_TRUE(ReportFolder(root.path()).list().empty());
  EXPECT_TRUE(ReportFolder(fs::path()).list().empty());
  // A plain file in the folder's place gives an empty list as well, not an exception.
  spit(root / "file", "x");
  EXPECT_TRUE(ReportFolder(root / "file").list().empty());
}

TEST(ReportCollection, NoFixedLimitOnTheNumberOfReports) {
  ScratchDir root;
  for (int i = 0; i < 1200; ++i) spit(root / (std::to_string(i) + ".txt"), "");
  EXPECT_EQ(ReportFolder(root.path()).list().size(), 1200u);
}

}  // namespace
}  // namespace gradebook
