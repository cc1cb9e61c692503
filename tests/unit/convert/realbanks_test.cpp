// Real banks of fifty questions and more, one in each format, written for
// a Russian school: each converts whole and clean, into the very test the
// trainer's scenarios take to a report (tests/scenarios/trainer/banks).
#include <gtest/gtest.h>

#include <string>

#include "run_convert.h"

namespace {

using namespace converttest;

TEST(RealBanks, ConvertWholeIntoTheTestsTheTrainerTakes) {
  struct {
    const char* bank;
    const char* test;
    const char* counted;  // the summary's counts
  } const cases[] = {
      {"География.gift", "География.txt", "вопросов в банке 52, перенесено 52, пропущено 0 (GIFT)"},
      {"История.xml", "История.txt", "вопросов в банке 50, перенесено 50, пропущено 0 (XML платформы)"},
      // Saved in Windows-1251 with CR LF, as an editor of Windows keeps it.
      {"Биология.txt", "Биология-тест.txt", "вопросов в банке 51, перенесено 51, пропущено 0 (Aiken)"},
  };
  const fs::path scenarios = fs::path(VELMARO_SOURCE) / "tests/scenarios/trainer/banks";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bank);
    const fs::path dir = checktest::freshFolder();
    fs::copy_file(fs::path(VELMARO_FIXTURES) / c.bank, dir / c.bank);
    const CheckRun run = runConvert(dir, {c.bank, "-o", c.test});
    EXPECT_EQ(run.exit, 0);
    ASSERT_EQ(run.out.size(), 1u) << run.out[0];
    EXPECT_TRUE(run.out[0].starts_with(std::string(c.bank) + ": итог: " + c.counted)) << run.out[0];
    EXPECT_EQ(velmaro::readFileBytes(dir / c.test).value, velmaro::readFileBytes(scenarios / c.test).value);
    const CheckRun check = checktest::runChecker(dir, {c.test});
    EXPECT_EQ(check.exit, 0);
    ASSERT_EQ(check.out.size(), 1u) << check.out[0];
    EXPECT_TRUE(check.out[0].ends_with("ошибок 0, предупреждений 0")) << check.out[0];
  }
}

}  // namespace
