// The Monitor's deletion of reports on folders made to hurt it: a chain of
// thousands of nested folders named like reports, and folders it cannot
// open. Nothing it passes over goes unsaid.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "common/filecalls.h"
#include "tests/unit/peak_memory.h"
#include "trainer/reportdeletion.h"

namespace {

namespace fs = std::filesystem;

class ReportDeletions : public ::testing::Test {
 protected:
  void SetUp() override {
    // In memory where the system has such a place: a chain of thousands of
    // folders is made and removed in a moment there, not in seconds.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    root = base / ("velmaro-deletion-" + std::to_string(::getpid()));
    removeAll();
    fs::create_directories(root / "Отчеты");
    fs::create_directories(root / "data");
    const char* data = std::getenv("XDG_DATA_HOME");
    oldData = data ? data : "";
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  }
  void TearDown() override {
    if (oldData.empty()) unsetenv("XDG_DATA_HOME");
    else setenv("XDG_DATA_HOME", oldData.c_str(), 1);
    removeAll();
  }
  // The chain is deeper than a path may be long: rm walks it by descriptors.
  void removeAll() const { ASSERT_EQ(std::system(("rm -rf '" + root.string() + "'").c_str()), 0); }

  // `depth` folders "a.txt", one in another, below the report folder, and a
  // report "r.txt" beside each of them and in the deepest.
  void makeChain(int depth) const {
    int fd = ::open((root / "Отчеты").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    for (int level = 0; level <= depth; ++level) {
      const int report = ::openat(fd, "r.txt", O_WRONLY | O_CREAT, 0644);
      ASSERT_GE(report, 0);
      ASSERT_EQ(::write(report, "report\r\n", 8), 8);
      ::close(report);
      if (level == depth) break;
      ASSERT_EQ(::mkdirat(fd, "a.txt", 0755), 0);
      const int next = ::openat(fd, "a.txt", O_RDONLY | O_DIRECTORY);
      ::close(fd);
      ASSERT_GE(next, 0);
      fd = next;
    }
    ::close(fd);
  }
  // The path of the folder `level` steps down the chain.
  fs::path chainFolder(int level) const {
    fs::path p = root / "Отчеты";
    for (int i = 0; i < level; ++i) p /= "a.txt";
    return p;
  }

  fs::path root;
  std::string oldData;
};

// The deletion enters the chain down to its bound, deletes the reports
// there, says which folder it did not enter and why, and leaves the rest;
// memory stays flat however long the chain.
TEST_F(ReportDeletions, ADeepChainIsEnteredToTheBoundAndWhatIsPassedOverIsLogged) {
  constexpr int kChain = 3000;
  makeChain(kChain);
  std::vector<std::string> log;
  const long grown = velmaro::testing::peakGrowthKiB("deleting from a chain of 3000 folders",
                                                     [&] { log = trainer::deleteReports(root / "Отчеты"); });
  EXPECT_LT(grown, 16 * 1024);

  constexpr int bound = trainer::kMaxReportFolderDepth;
  std::vector<std::string> expected(bound + 1, "a.txt");
  expected.push_back("Папка не просмотрена: " + chainFolder(bound + 1).string() + ": вложена глубже " +
                     std::to_string(bound) + " уровней");
  expected.insert(expected.end(), bound + 1, "r.txt");
  std::vector<std::string> shown;
  for (const std::string& line : log) shown.push_back(velmaro::toUtf8(line));
  EXPECT_EQ(shown, expected);
  for (int level = 0; level <= bound; ++level)
    EXPECT_FALSE(fs::exists(chainFolder(level) / "r.txt")) << level;
  EXPECT_TRUE(fs::is_regular_file(chainFolder(bound + 1) / "r.txt"));
  EXPECT_TRUE(fs::is_directory(chainFolder(bound + 1)));
}

// A sub-folder that cannot be opened (here: the descriptors are used up)
// is logged with its path and the reason; the deletion goes on.
TEST_F(ReportDeletions, ASubFolderThatCannotBeOpenedIsLogged) {
  makeChain(2);
  velmaro::FileCalls calls = velmaro::systemFileCalls();
  calls.openat = [open = calls.openat](int dir, const char* name, int flags, mode_t mode) {
    if ((flags & O_DIRECTORY) && std::string(name) == "a.txt" && dir != AT_FDCWD) {
      errno = EMFILE;
      return -1;
    }
    return open(dir, name, flags, mode);
  };
  velmaro::ScopedFileCalls noDescriptors(calls);
  std::vector<std::string> shown;
  for (const std::string& line : trainer::deleteReports(root / "Отчеты"))
    shown.push_back(velmaro::toUtf8(line));
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "a.txt", "Папка не просмотрена: " + chainFolder(1).string() + ": Too many open files",
                       "r.txt"}));
  EXPECT_TRUE(fs::is_regular_file(chainFolder(1) / "r.txt"));
  EXPECT_FALSE(fs::exists(chainFolder(0) / "r.txt"));
}

}  // namespace
