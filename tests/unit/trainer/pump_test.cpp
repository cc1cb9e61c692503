// The deferred-action pump run directly: every raised flag is served once
// in one tick, lowered, and the timer stops.
#include "program_fixture.h"

using namespace velmaro::literals;

namespace {

using DeferredActions = TrainerFixture;

TEST_F(DeferredActions, ServesEveryRaisedFlagOnceAndStops) {
  file("config.cfg", {"admin", "Отчеты", "t.txt", "1", "0", "0"});
  file("t.txt", {"1", "2", "3", "10", "Заголовок", "В", "а", "б", "в", "г", "1"});
  trainer::Trainer& t = start();
  t.Form1.Timer1Timer();  // start-up's report lines
  t.report().clear();

  t.g.config.podskaska = 0;  // changed in memory, as the Monitor does
  t.g.flagmonconf = 1;
  t.g.ZAPCONF = 1;
  t.g.NMres = "pres.doc";
  t.g.flagvbres = 1;
  t.g.registr = 1;
  t.Form1.requestPump(300);
  t.Form1.Timer1Timer();

  EXPECT_EQ(t.g.flagmonconf + t.g.ZAPCONF + t.g.flagvbres + t.g.registr, 0);
  EXPECT_FALSE(t.Form1.Timer1.enabled());
  EXPECT_EQ(t.Form1.Timer1.interval(), 1000);
  const auto config = lines(root_ / "prog" / "config.cfg");
  ASSERT_EQ(config.size(), 6u);
  EXPECT_TRUE(velmaro::isVerifier(config[0]));
  EXPECT_TRUE(velmaro::checkPassword("admin", config[0]));
  EXPECT_EQ(config[3], "0");
  ASSERT_EQ(shell_.log().size(), 1u);
  EXPECT_EQ(shell_.log()[0], "open " + (root_ / "velmaro" / "pres.doc").string());
  EXPECT_EQ(t.report().lines(), (std::vector<std::string>{"Заголовок"_w, "", " 1"}));

  // Nothing raised: the tick does nothing but stop.
  t.Form1.requestPump();
  t.Form1.Timer1Timer();
  EXPECT_EQ(shell_.log().size(), 1u);
  EXPECT_EQ(t.report().lines().size(), 3u);
  EXPECT_FALSE(t.Form1.Timer1.enabled());
}

}  // namespace
