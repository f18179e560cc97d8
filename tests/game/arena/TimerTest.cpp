// The count-up timer every arena delay runs on.
#include <gtest/gtest.h>

#include "game/arena/FT_Timer.h"

namespace game {
namespace {

TEST(ArenaTimer, ANewTimerReadsFinishedAndInactive) {
  FT_Timer t;
  EXPECT_TRUE(t.IsFinished());
  EXPECT_FALSE(t.IsActive());
}

TEST(ArenaTimer, FinishesOnTheFirstUpdateThatPassesItsTargetNotOnReachingIt) {
  struct Case {
    float target, step;
    int updatesUntilFinished;
  };
  // Steps of powers of two add up exactly, so "exactly the target" really is reached.
  const Case cases[] = {{1, 0.25f, 5}, {1, 0.5f, 3}, {0, 0.125f, 1}, {0.3f, 0.25f, 2}};
  for (const Case& c : cases) {
    FT_Timer t;
    t.StartTimer(c.target);
    int n = 0;
    while (!t.IsFinished() && n < 100) {
      EXPECT_TRUE(t.IsActive());
      t.UpdateTimer(c.step);
      ++n;
    }
    EXPECT_EQ(n, c.updatesUntilFinished) << "target " << c.target << " step " << c.step;
    EXPECT_FALSE(t.IsActive());
  }
}

TEST(ArenaTimer, ANegativeTargetFinishesAtOnceAndKeepsTheCountedTime) {
  FT_Timer t;
  t.StartTimer(5);
  t.UpdateTimer(0.75f);
  t.StartTimer(-1);
  EXPECT_TRUE(t.IsFinished());
  EXPECT_FALSE(t.IsActive());
  EXPECT_FLOAT_EQ(t.GetValue(), 0.75f);
  t.UpdateTimer(1);  // inactive: no counting
  EXPECT_FLOAT_EQ(t.GetValue(), 0.75f);
}

TEST(ArenaTimer, StoppingClearsTheCountAndLeavesItNeitherRunningNorFinished) {
  FT_Timer t;
  t.StartTimer(1);
  t.UpdateTimer(0.5f);
  t.StopTimer();
  EXPECT_FLOAT_EQ(t.GetValue(), 0);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsFinished());
}

}  // namespace
}  // namespace game
