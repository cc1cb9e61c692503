// Timers, nested loops and the main loop of the Qt backend.
#include <QElapsedTimer>
#include <QWidget>

#include "support.h"

namespace velmaro::testing {
namespace {

class QtTimers : public QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    ui::Application::instance().setBackend(&backend);
  }
  ui::qt::QtBackend backend;
};

TEST_F(QtTimers, RunEndsWhenTheMainFormCloses) {
  ui::Form main("TForm1");
  ui::Timer closer(&main, "Timer1", 20);
  int ticks = 0;
  closer.onTimer = [&] {
    if (++ticks == 3) main.close();
  };
  QElapsedTimer clock;
  clock.start();
  ui::Application::instance().run();
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(ui::Application::instance().terminated());
  EXPECT_FALSE(backend.window(main)->isVisible());
  EXPECT_LT(clock.elapsed(), 2000);
}

// Another form's timer keeps ticking while a modal form waits.
TEST_F(QtTimers, TicksInsideAModalForm) {
  ui::Form main("TForm1"), dialog("TForm2");
  ui::Timer opener(&main, "Timer1", 10);
  ui::Timer counter(&main, "Timer2", 15);
  int inside = 0;
  bool returned = false;
  ui::Timer guard(&main, "Timer9", 2000);  // ends a wait that would not end
  guard.onTimer = [&] { dialog.close(); };
  opener.onTimer = [&] {
    opener.stop();
    dialog.showModal();
    returned = true;
  };
  counter.onTimer = [&] {
    if (!dialog.modal()) return;
    EXPECT_TRUE(backend.window(dialog)->isVisible());
    EXPECT_EQ(backend.window(dialog)->windowModality(), Qt::ApplicationModal);
    if (++inside == 4) dialog.close();
  };
  main.showForm();
  EXPECT_TRUE(runFor(backend, [&] { return returned; }));
  EXPECT_EQ(inside, 4);
  EXPECT_FALSE(dialog.modal());
  EXPECT_FALSE(backend.window(dialog)->isVisible());
}

// A timer's handler waits in a modal form; the same timer ticks again
// inside it (its handler re-entered), and a second timer ends the wait.
TEST_F(QtTimers, TimerReentersItsOwnHandlerWhileItWaits) {
  ui::Form main("TForm1"), dialog("TForm2");
  ui::Timer pump(&main, "Timer1", 10);
  ui::Timer closer(&main, "Timer2", 25);
  int depth = 0, maxDepth = 0, nested = 0;
  bool opened = false, returned = false;
  ui::Timer guard(&main, "Timer9", 2000);  // ends a wait that would not end
  guard.onTimer = [&] { dialog.close(); };
  pump.onTimer = [&] {
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    if (!opened) {
      opened = true;
      dialog.showModal();
      returned = true;
    } else if (dialog.modal()) {
      ++nested;
    }
    --depth;
  };
  closer.onTimer = [&] {
    if (nested >= 3 && dialog.modal()) dialog.close();
  };
  main.showForm();
  EXPECT_TRUE(runFor(backend, [&] { return returned; }));
  EXPECT_EQ(maxDepth, 2);
  EXPECT_GE(nested, 3);
}

// What a poke at a running 100 ms timer does to its first tick, poked at
// 60 ms: a restart moves the tick to about 160 ms, anything else leaves it
// at about 100 ms.
TEST_F(QtTimers, RestartOnlyByTheTimersOwnRules) {
  struct Case {
    const char* what;
    std::function<void(ui::Timer&)> poke;
    bool restarts;
  };
  const Case cases[] = {
      {"new interval", [](ui::Timer& t) { t.setInterval(100 + 1); }, true},
      {"enabling a running timer", [](ui::Timer& t) { t.setEnabled(true); }, false},
      {"backend start of a running timer", [this](ui::Timer& t) { backend.timerStarted(t); }, true},
      {"same interval", [](ui::Timer& t) { t.setInterval(100); }, false},
  };
  for (const Case& c : cases) {
    ui::Form form("TForm1");
    QElapsedTimer clock;
    clock.start();
    ui::Timer timer(&form, "Timer1", 100);
    ui::Timer poker(&form, "Timer2", 60);
    qint64 first = -1;
    timer.onTimer = [&] {
      if (first < 0) first = clock.elapsed();
    };
    poker.onTimer = [&] {
      poker.stop();
      c.poke(timer);
    };
    EXPECT_TRUE(runFor(backend, [&] { return first >= 0; })) << c.what;
    if (c.restarts) EXPECT_GE(first, 155) << c.what;
    else EXPECT_LT(first, 140) << c.what;
    EXPECT_GE(first, 99) << c.what;
  }
}

TEST_F(QtTimers, StoppedTimerStaysQuietAndTicksDoNotPileUp) {
  ui::Form form("TForm1");
  ui::Timer once(&form, "Timer1", 10);
  ui::Timer slow(&form, "Timer2", 5);
  int onceTicks = 0, slowTicks = 0;
  once.onTimer = [&] {
    ++onceTicks;
    once.stop();
  };
  // A handler that takes 40 ms with ticks due every 5 ms: no backlog of
  // ticks runs afterwards.
  slow.onTimer = [&] {
    ++slowTicks;
    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < 40) {
    }
  };
  QElapsedTimer clock;
  clock.start();
  runFor(
      backend, [] { return false; }, 200);
  const qint64 spent = clock.elapsed();
  EXPECT_EQ(onceTicks, 1);
  EXPECT_GE(slowTicks, 2);
  EXPECT_LE(slowTicks, spent / 40 + 1);
}

}  // namespace
}  // namespace velmaro::testing
