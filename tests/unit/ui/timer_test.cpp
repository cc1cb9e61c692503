#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

namespace {

using uitest::Harness;

struct Tick {
  std::string timer;
  std::int64_t at;
  bool operator==(const Tick&) const = default;
};

struct TimerForm : ui::Form {
  ui::Timer A{this, "A", 300, false};
  ui::Timer B{this, "B", 500, false};
  TimerForm() : ui::Form("TimerForm") {}
};

TEST(Timers, FireInDueOrderAsTheClockMoves) {
  Harness h;
  TimerForm f;
  std::vector<Tick> ticks;
  f.A.onTimer = [&] { ticks.push_back({"A", h.backend.elapsedMs()}); };
  f.B.onTimer = [&] { ticks.push_back({"B", h.backend.elapsedMs()}); };
  f.A.start();
  f.B.start();
  h.backend.advance(1000);
  std::vector<Tick> expected{{"A", 300}, {"B", 500}, {"A", 600}, {"A", 900}, {"B", 1000}};
  EXPECT_EQ(ticks, expected);
  EXPECT_EQ(h.backend.elapsedMs(), 1000);
}

// Two ticks due at the same moment come in the order their periods began:
// the timer started (or last ticked) earlier first.
TEST(Timers, TicksDueTogetherComeInTheOrderTheirPeriodsBegan) {
  struct Case {
    int intervalA, intervalB;
    bool startBFirst;
    const char* ticks;  // in the first second
  } cases[] = {
      {500, 500, false, "ABAB"},
      {500, 500, true, "BABA"},
      // A's second period begins at its tick at 250, after B's first began.
      {250, 500, false, "ABAABA"},
  };
  for (const Case& c : cases) {
    Harness h;
    ui::Form f("F");
    ui::Timer a(&f, "A", c.intervalA, false), b(&f, "B", c.intervalB, false);
    std::string ticks;
    a.onTimer = [&] { ticks += 'A'; };
    b.onTimer = [&] { ticks += 'B'; };
    if (c.startBFirst) b.start();
    a.start();
    if (!c.startBFirst) b.start();
    h.backend.advance(1000);
    EXPECT_EQ(ticks, c.ticks) << c.intervalA << "/" << c.intervalB << " B first: " << c.startBFirst;
  }
}

// The rules the programs rely on: enabling a running timer keeps its period,
// a new interval restarts it, a stop and a start begin a new period.
TEST(Timers, RestartRules) {
  struct Case {
    const char* what;
    std::function<void(ui::Timer&)> at600;
    std::int64_t firstTickAfter600;
  } cases[] = {
      {"enable again", [](ui::Timer& t) { t.setEnabled(true); }, 1000},
      {"same interval", [](ui::Timer& t) { t.setInterval(1000); }, 1000},
      {"new interval", [](ui::Timer& t) { t.setInterval(500); }, 1100},
      {"stop and start",
       [](ui::Timer& t) {
         t.stop();
         t.start();
       },
       1600},
  };
  for (const auto& c : cases) {
    Harness h;
    ui::Form f("F");
    ui::Timer t(&f, "T", 1000, false);
    std::vector<std::int64_t> at;
    t.onTimer = [&] { at.push_back(h.backend.elapsedMs()); };
    t.start();
    h.backend.advance(600);
    c.at600(t);
    h.backend.advance(1200);
    ASSERT_FALSE(at.empty()) << c.what;
    EXPECT_EQ(at.front(), c.firstTickAfter600) << c.what;
  }
}

TEST(Timers, StoppedInItsHandlerTicksOnce) {
  Harness h;
  ui::Form f("F");
  ui::Timer t(&f, "T", 100, true);
  int n = 0;
  t.onTimer = [&] {
    ++n;
    t.stop();
  };
  h.backend.advance(1000);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(h.backend.dueAt(t), -1);
}

// Ticks keep coming while a modal window is open, and a timer whose own
// handler waits in a modal window ticks again inside it (a re-entered tick).
TEST(Timers, TickInsideModalLoopsAndReentered) {
  Harness h;
  ui::Form main("Main");
  ui::Form dialog("Dialog");
  ui::Timer t(&main, "T", 500, true);
  std::vector<int> depths;
  int depth = 0;
  bool opened = false;
  t.onTimer = [&] {
    ++depth;
    depths.push_back(depth);
    if (!opened) {
      opened = true;
      dialog.showModal();
    }
    --depth;
  };
  // The first tick opens the dialog; inside it 1200 ms pass (two re-entered
  // ticks), then the user closes it.
  h.then([&] { h.backend.advance(1200); });
  h.then([&] { dialog.close(); });
  h.backend.advance(500);
  EXPECT_EQ(depths, (std::vector<int>{1, 2, 2}));
  EXPECT_FALSE(dialog.modal());
  // No catch-up burst afterwards: the next tick comes one period after the
  // last one inside the dialog (at 1500 + 500).
  depths.clear();
  h.backend.advance(1999 - h.backend.elapsedMs());
  EXPECT_TRUE(depths.empty());
  h.backend.advance(1);
  EXPECT_EQ(depths.size(), 1u);
}

}  // namespace
