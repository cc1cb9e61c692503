// The report folder is shared with every student's machine: whatever is put
// in it or in its place after the collection must not lead the journal to
// another file or folder, stall it, or exhaust its memory.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "common/cp1251.h"
#include "gradebook/analysis.h"
#include "gradebook/collect.h"
#include "gradebook/deletion.h"
#include "support.h"

namespace gradebook {
namespace {
namespace fs = std::filesystem;
using testing::ScratchDir;
using testing::slurp;
using testing::spit;
using velmaro::toCp1251;

const std::string kWrong = toCp1251("Вопрос: 1   Не правильно\r\nСекретный вопрос\r\n");

// Deleted reports go to a trash folder of the test's own.
class HostileFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    fs::create_directories(root / "share");
    fs::create_directories(root / "other");
  }
  void TearDown() override {
    if (saved_.empty()) unsetenv("XDG_DATA_HOME");
    else setenv("XDG_DATA_HOME", saved_.c_str(), 1);
  }
  ScratchDir root;
  std::string saved_;
};

TEST_F(HostileFolders, ReportSwappedForALinkAfterTheListingIsNotFollowed) {
  spit(root / "share" / "a.txt", "");
  spit(root / "other" / "secret.txt", kWrong);
  ReportFolder folder(root / "share");
  auto journal = folder.list();
  ASSERT_EQ(journal.size(), 1u);
  fs::remove(root / "share" / "a.txt");
  fs::create_symlink(root / "other" / "secret.txt", root / "share" / "a.txt");

  EXPECT_FALSE(parseReportFile(folder, journal[0]));
  EXPECT_FALSE(analyseErrors(folder, journal).ok());
}

// A link the listing accepted is read through the name it led to then.
TEST_F(HostileFolders, AcceptedLinkIsResolvedOnceAtTheListing) {
  spit(root / "share" / "a.txt", kWrong);
  spit(root / "other" / "secret.txt", toCp1251("Вопрос: 1   Не правильно\r\nЧужой\r\n"));
  fs::create_symlink("a.txt", root / "share" / "in.txt");
  ReportFolder folder(root / "share");
  auto journal = folder.list();
  ASSERT_EQ(journal.size(), 2u);
  fs::remove(root / "share" / "in.txt");
  fs::create_symlink(root / "other" / "secret.txt", root / "share" / "in.txt");
  auto analysed = analyseErrors(folder, journal);
  ASSERT_TRUE(analysed.ok()) << velmaro::toUtf8(analysed.status.error());
  auto tallies = analysed.value;
  ASSERT_EQ(tallies.size(), 1u);
  EXPECT_EQ(tallies[0], (ErrorTally{toCp1251("Секретный вопрос"), 2}));
}

TEST_F(HostileFolders, FolderSwappedForALinkBeforeDeletionKeepsTheOtherFolder) {
  spit(root / "share" / "a.txt", "1");
  spit(root / "share" / "b.txt", "2");
  spit(root / "other" / "a.txt", "keep a");
  spit(root / "other" / "b.txt", "keep b");
  ReportFolder folder(root / "share");
  auto journal = folder.list();
  ASSERT_EQ(journal.size(), 2u);
  fs::rename(root / "share", root / "share.old");
  fs::create_symlink(root / "other", root / "share");

  deleteReports(folder, journal);
  EXPECT_EQ(slurp(root / "other" / "a.txt"), "keep a");
  EXPECT_EQ(slurp(root / "other" / "b.txt"), "keep b");
  // The folder that was listed lost its reports.
  EXPECT_TRUE(fs::is_empty(root / "share.old"));
}

// A path from outside (a journal file's) leads to a report only when it
// names this very folder, however spelt, and a name its listing takes.
TEST_F(HostileFolders, OutsidePathFindsOnlyWhatTheListingTakes) {
  spit(root / "share" / "a.txt", kWrong);
  spit(root / "other" / "b.txt", "secret");
  fs::create_directories(root / "share" / "dir.txt");
  fs::create_symlink(root / "other" / "b.txt", root / "share" / "out.txt");
  fs::create_symlink("a.txt", root / "share" / "in.txt");
  spit(root / "share" / "note.doc", "");
  fs::create_symlink(root / "share", root / "alias");
  const fs::path share = root / "share";
  const struct {
    std::string path;
    std::string found;  // the listed record's path; empty: not found
  } cases[] = {
      {(share / "a.txt").string(), (share / "a.txt").string()},
      {(root / "alias" / "a.txt").string(), (share / "a.txt").string()},
      {(root / "other" / ".." / "share" / "a.txt").string(), (share / "a.txt").string()},
      {(share / "in.txt").string(), (share / "in.txt").string()},
      {(share / "out.txt").string(), ""},
      {(share / "dir.txt").string(), ""},
      {(share / "note.doc").string(), ""},
      {(share / "gone.txt").string(), ""},
      {(root / "other" / "b.txt").string(), ""},
      {(share / "dir.txt" / ".." / "a.txt").string(), (share / "a.txt").string()},
      {"a.txt", ""},
      {"", ""},
  };
  ReportFolder folder(share);
  for (const auto& c : cases) {
    auto found = folder.find(c.path);
    EXPECT_EQ(found ? std::string(found->path()) : std::string(), c.found) << c.path;
    if (found) {
      EXPECT_EQ(folder.read(*found).bytes, kWrong) << c.path;
    }
  }
  EXPECT_FALSE(ReportFolder().find((share / "a.txt").string()));
}

TEST_F(HostileFolders, ReportSwappedForAPipeFailsAtOnce) {
  spit(root / "share" / "a.txt", kWrong);
  ReportFolder folder(root / "share");
  auto journal = folder.list();
  fs::remove(root / "share" / "a.txt");
  ASSERT_EQ(::mkfifo((root / "share" / "a.txt").c_str(), 0644), 0);
  // A read that waited for a writer would never return: the test run's
  // time limit fails it then.
  EXPECT_FALSE(analyseErrors(folder, journal).ok());
  EXPECT_FALSE(parseReportFile(folder, journal[0]));
}

long peakKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A 100 GB sparse file in the folder: its row names it and says it is too
// large, the other reports are collected and analysed, and memory stays low.
TEST_F(HostileFolders, HugeReportIsNamedAndPassedOverWithBoundedMemory) {
  const long before = peakKiB();
  {
    int fd = ::open((root / "share" / "x.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{100} << 30), 0);
    ::close(fd);
  }
  spit(root / "share" / "a.txt", kWrong);
  ReportFolder folder(root / "share");
  auto journal = folder.list();
  ASSERT_EQ(journal.size(), 2u);
  for (auto& record : journal) ASSERT_TRUE(parseReportFile(folder, record));
  for (const auto& record : journal) {
    if (fs::path(record.path()).filename() == "x.txt") {
      EXPECT_EQ(record.student(), "x.txt");
      EXPECT_EQ(record.test(), tooLargeText());
      EXPECT_NE(velmaro::toUtf8(record.test()).find("64 МБ"), std::string::npos)
          << velmaro::toUtf8(record.test());
    } else {
      EXPECT_EQ(record.test(), toCp1251("Секретный вопрос"));
    }
  }
  auto analysed = analyseErrors(folder, journal);
  ASSERT_TRUE(analysed.ok()) << velmaro::toUtf8(analysed.status.error());
  auto tallies = analysed.value;
  EXPECT_EQ(tallies, (std::vector<ErrorTally>{{toCp1251("Секретный вопрос"), 1}}));
  const long grown = peakKiB() - before;
  std::printf("peak memory grew by %ld KiB\n", grown);
  EXPECT_LT(grown, 32 * 1024);
}

}  // namespace
}  // namespace gradebook
