// What the checker costs and where its words go: a file of millions of
// mistakes is judged in memory that does not grow with them, a lost output
// ends with status 2, and the system's own words come in Russian under a
// Russian locale.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "run_checker.h"

namespace {

using namespace checktest;
using Lines = std::vector<std::string>;

// The checker's own peak memory in KiB, as /usr/bin/time measures it (a
// fresh process of its own, so this test's memory does not count); 0 where
// there is no such program.
long peakKb(const fs::path& dir, const std::string& file, CheckRun& run) {
  if (!fs::exists("/usr/bin/time")) return 0;
  const fs::path figure = dir.string() + ".peak";
  run = runProgram("/usr/bin/time", dir, {"-f", "%M", "-o", figure.string(), VELMARO_CHECK_BIN, file});
  // The figure is its last line (a line before it tells a status other than 0).
  const auto lines = velmaro::splitLines(velmaro::readFileBytes(figure).value);
  const long kb = lines.empty() ? 0 : std::atol(lines.back().c_str());
  fs::remove(figure);
  return kb;
}

// 24 MiB of lines "x": twelve million mistakes if each were told. The
// checker reads the file's bytes once; what it keeps beyond them is bounded.
TEST(CheckerBounds, MemoryStaysFlatOnAHugeFileOfMistakes) {
  const fs::path dir = freshFolder();
  constexpr std::size_t kBytes = 24u << 20;
  {
    std::string x;
    x.reserve(kBytes);
    while (x.size() < kBytes) x += "x\n";
    ASSERT_TRUE(velmaro::writeFileAtomic(dir / "x.txt", x).ok());
  }
  writeTest(dir / "t.txt", goodTest());
  CheckRun small, run;
  const long restKb = peakKb(dir, "t.txt", small);
  const long hugeKb = peakKb(dir, "x.txt", run);
  if (hugeKb == 0) {
    // Without /usr/bin/time: the figure includes this test's own memory,
    // which the child starts as a copy of; still bounded by far.
    run = runChecker(dir, {"x.txt"});
    EXPECT_LT(run.peakKb, static_cast<long>(4 * kBytes / 1024)) << "peak " << run.peakKb << " KiB";
  } else {
    std::printf(
        "velmaro-check on %zu MiB of \"x\" lines: peak %ld KiB, %ld KiB above its peak on a small test\n",
        kBytes >> 20, hugeKb, hugeKb - restKb);
    // The bytes once, and a fraction of them for everything else.
    EXPECT_LT(hugeKb - restKb, static_cast<long>(kBytes / 1024 + kBytes / 4096))
        << "peak " << hugeKb << " KiB";
  }
  EXPECT_EQ(run.exit, 1);
  // Findings for the lines judged, then one summary for the whole file.
  EXPECT_LT(run.out.size(), 2000u);
  EXPECT_TRUE(run.out.back().starts_with("x.txt: итог: вопросов " + std::to_string((kBytes / 2 - 5 + 5) / 6)))
      << run.out.back();
}

TEST(CheckerBounds, AnOutputThatCannotBeWrittenEndsWithStatusTwo) {
  const fs::path dir = freshFolder();
  writeTest(dir / "t.txt", goodTest());
  const CheckRun run = runProgram(VELMARO_CHECK_BIN, dir, {"t.txt"}, {}, "/dev/full");
  EXPECT_EQ(run.exit, 2);
  EXPECT_TRUE(run.err.starts_with("velmaro-check: не удалось вывести результат проверки: ")) << run.err;
}

// The Russian locale is made for the test alone (localedef into a folder of
// its own, found through LOCPATH), so the test runs on a system that has
// none installed.
TEST(CheckerBounds, SystemErrorsInRussianUnderARussianLocale) {
  const fs::path dir = freshFolder();
  const fs::path locales = dir.string() + "-locales";
  fs::create_directories(locales);
  const std::string make =
      "localedef -i ru_RU -f UTF-8 '" + (locales / "ru_RU.UTF-8").string() + "' 2>/dev/null";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "localedef cannot make ru_RU.UTF-8 here";
  const CheckRun russian =
      runProgram(VELMARO_CHECK_BIN, dir, {"нет.txt"}, {"LOCPATH=" + locales.string(), "LC_ALL=ru_RU.UTF-8"});
  EXPECT_EQ(russian.exit, 2);
  ASSERT_EQ(russian.out.size(), 1u);
  EXPECT_EQ(russian.out[0],
            "нет.txt: ошибка: Не удалось прочитать файл нет.txt: Нет такого файла или каталога");
  fs::remove_all(locales);
}

}  // namespace
