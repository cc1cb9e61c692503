// The deferred-action pump run directly: every requested action is served
// once in one tick, no longer pending, and the timer stops.
#include "program_fixture.h"

using namespace velmaro::literals;
using trainer::PumpAction;

namespace {

using DeferredActions = TrainerFixture;

TEST_F(DeferredActions, ServesEveryRaisedFlagOnceAndStops) {
  file("config.cfg", {"admin", "Отчеты", "t.txt", "1", "0", "0"});
  file("t.txt", {"1", "2", "3", "10", "Заголовок", "В", "а", "б", "в", "г", "1"});
  trainer::Program& t = start();
  t.mainWindow.Timer1Timer();  // start-up's report lines
  t.report.Memo1.clear();

  t.state.config.podskaska = 0;  // changed in memory, as the Monitor does
  t.mainWindow.request(PumpAction::SaveMonitorSettings);
  t.mainWindow.request(PumpAction::SaveSettings);
  ASSERT_TRUE(t.mainWindow.openWordDocument(15, "pres.doc"));  // written out, opened by the pump
  t.mainWindow.request(PumpAction::ReportLoadedTest, 300);
  t.mainWindow.Timer1Timer();

  for (const PumpAction action : trainer::kPumpOrder) EXPECT_FALSE(t.mainWindow.requested(action));
  EXPECT_FALSE(t.mainWindow.Timer1.enabled());
  EXPECT_EQ(t.mainWindow.Timer1.interval(), 1000);
  const auto config = lines(root_ / "prog" / "config.cfg");
  ASSERT_EQ(config.size(), 6u);
  EXPECT_TRUE(velmaro::isVerifier(config[0]));
  EXPECT_TRUE(velmaro::checkPassword("admin", config[0]));
  EXPECT_EQ(config[3], "0");
  ASSERT_EQ(shell_.log().size(), 1u);
  EXPECT_EQ(shell_.log()[0], "open " + (root_ / "velmaro" / "pres.doc").string());
  EXPECT_EQ(t.report.Memo1.lines(), (std::vector<std::string>{"Заголовок"_w, "", " 1"}));

  // Nothing requested: the tick does nothing but stop.
  t.mainWindow.Timer1.start();
  t.mainWindow.Timer1Timer();
  EXPECT_EQ(shell_.log().size(), 1u);
  EXPECT_EQ(t.report.Memo1.lines().size(), 3u);
  EXPECT_FALSE(t.mainWindow.Timer1.enabled());
}

}  // namespace
