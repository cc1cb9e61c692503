/*
 * Exercises the splitting, reading and writing of text files, checking contents through raw file
 * access so that the reader and the writer cannot cover for each other. Lines are written with CR
 * LF, while reading accepts CR LF and a bare LF. A write is expected to replace its target as a
 * whole: the folder holds no temporary file afterwards, and a failed write leaves what was there
 * before untouched.
 */
#include "common/textfile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "common/cp1251.h"
#include "support.h"

namespace velmaro {
namespace {
using testing::ScratchDir;
using testing::slurp;
using testing::spit;
namespace fs = std::filesystem;

struct SplitCase {
  std::string bytes;
  std::vector<std::string> lines;
};

// A line end closes a line and does not open a new one, so "a\r\n" is one line and "\r\n\r\nx" is
// three: two empty ones and x. Just the CR directly before an LF is dropped, which is why
// "a\r\r\n" keeps one CR.
TEST(TextFiles, SplitsOnCrLfAndLfOnly) {
  const SplitCase cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\r\n", {""}},
      {"\r\n\r\nx", {"", "", "x"}},
      {"a\rb\r\nc", {"a\rb", "c"}},  // a lone CR belongs to the line
      {"a\r", {"a\r"}},
      {"a\r\r\n", {"a\r"}},
      {" \t x \t \r\n", {" \t x \t "}},  // nothing trimmed
  };
  for (const auto& c : cases) EXPECT_EQ(splitLines(c.bytes), c.lines) << ::testing::PrintToString(c.bytes);
}

TEST(TextFiles, WritesCrLfAfterEveryLineAndReadsBackByteForByte) {
  ScratchDir dir;
  const std::vector<std::string> lines = {
      "Тест по теме Интернет"_w, "  два пробела с обеих сторон  "_w, "a\tb\t", "", "Ёё №"_w, "",
  };
  auto file = dir / "lines.cfg";
  ASSERT_TRUE(writeLines(file, lines));
  std::string expected;
  for (const auto& l : lines) expected += l + "\r\n";
  EXPECT_EQ(slurp(file), expected);
  auto back = readLines(file);
  ASSERT_TRUE(back) << back.status.error();
  EXPECT_EQ(back.value, lines);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"lines.cfg"});  // no temporary file left
}

TEST(TextFiles, EmptyListWritesAnEmptyFile) {
  ScratchDir dir;
  ASSERT_TRUE(writeLines(dir / "e.adm", {}));
  EXPECT_EQ(slurp(dir / "e.adm"), "");
}

TEST(TextFiles, ReadingAMissingFileOrAFolderFails) {
  ScratchDir dir;
  auto missing = readLines(dir / "nothing.cfg");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.status.error().find("nothing.cfg"), std::string::npos);
  fs::create_directory(dir / "folder.cfg");
  // On Linux a directory can be opened for reading and the failure comes with the read itself, so
  // a reader that checked the opening alone would report an empty file here.
  EXPECT_FALSE(readLines(dir / "folder.cfg"));
}

TEST(TextFiles, CyrillicFileNamesGoToTheSystemAsUtf8) {
  ScratchDir dir;
  const std::string name = "Отчет 7А Дата 05_03_2024.txt"_w;
  auto path = dir.path() / pathFrom1251(name);
  ASSERT_TRUE(writeLines(path, {"x"}));
  EXPECT_TRUE(fs::exists(dir.path() / fs::path(u8"Отчет 7А Дата 05_03_2024.txt")));
  EXPECT_EQ(pathTo1251(path.filename()), name);
}

TEST(TextFiles, ReplacingKeepsNoTemporaryAndTheOldPermissions) {
  ScratchDir dir;
  auto file = dir / "config.cfg";
  spit(file, "old\r\n");
  // Mode 0640 differs from 0644, which a new file gets under the usual umask of 022, so the match
  // below shows that the mode was taken from the old file.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(writeLines(file, {"new"}));
  EXPECT_EQ(slurp(file), "new\r\n");
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"config.cfg"});
}

TEST(TextFiles, TemporaryNamesStayBesideTheTargetAndNeverEndInTxt) {
  ScratchDir dir;
  for (const char* target : {"report.txt", "a.TXT", "uchzap.adm"}) {
    auto temp = createTemporaryBeside(dir / target);
    ASSERT_TRUE(temp) << temp.status.error();
    EXPECT_EQ(temp.value.parent_path(), dir.path());
    EXPECT_NE(temp.value.extension(), ".txt");
    EXPECT_NE(temp.value.extension(), ".TXT");
    EXPECT_TRUE(fs::exists(temp.value));
  }
}

TEST(TextFiles, WriteIntoAMissingFolderFails) {
  ScratchDir dir;
  auto st = writeLines(dir / "no-such-folder" / "config.cfg", {"x"});
  EXPECT_FALSE(st);
  EXPECT_FALSE(st.error().empty());
  EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
}

TEST(TextFiles, FolderInTheTargetsPlaceIsLeftAsItWas) {
  ScratchDir dir;
  fs::create_directory(dir / "uchzap.adm");
  spit(dir / "uchzap.adm" / "inside", "keep");
  auto st = writeLines(dir / "uchzap.adm", {"1", "x"});
  EXPECT_FALSE(st);
  EXPECT_TRUE(fs::is_directory(dir / "uchzap.adm"));
  EXPECT_EQ(slurp(dir / "uchzap.adm" / "inside"), "keep");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"uchzap.adm"});  // the temporary file is gone
}

// A write that fails halfway (here: the file size limit of the process,
// as a full disk would) leaves the old file exactly as it was.
TEST(TextFiles, WriteFailingHalfwayLeavesTheOldFileWhole) {
  ScratchDir dir;
  auto file = dir / "config.cfg";
  const std::string old = "Secret\r\nc:\\Otchet\r\n";
  spit(file, old);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // The default action of SIGXFSZ ends the process; with the signal ignored, a write past the
  // limit fails with an error that the writer can report.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Lowering just the soft limit lets an unprivileged process raise it again. The data written is
  // 1 MiB, 256 times this limit, so a part of it fits before the failure.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  auto st = writeFileAtomic(file, std::string(1 << 20, 'x'));
  // Restored before the checks, because the limit holds for the whole process and would also hit
  // later tests and files the test runner writes.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(st);
  EXPECT_FALSE(st.error().empty());
  EXPECT_EQ(slurp(file), old);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"config.cfg"});
}

}  // namespace
}  // namespace velmaro
