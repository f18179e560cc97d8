/*
 * Runs tweens on a scene's clock in fixed steps and checks values, completion counts and handles
 * at chosen times. A test starts tweens through the scene's Tweens system, advances with runTo()
 * or scene.step(), and compares with numbers that follow from delay, duration and loops. The
 * getters and setters mostly capture floats of the test or fixture by reference, so those
 * variables must live for as long as the scene is stepped.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// The times checked below are multiples of this step, so the clock lands on them: 0.45 is nine
// steps. A time between two steps would be checked late, at the next one.
constexpr float kStep = 0.05f;

// runTo() only moves forward and does nothing for a time already reached. Its small margin keeps
// rounding in the clock from costing an extra step.
struct TweensFixture : ::testing::Test {
  Scene scene;
  // Taken from scene, which therefore has to be declared first.
  Tweens& tweens = scene.system<Tweens>();
  float value = 0;
  int completions = 0;

  // Steps until the scene's clock reaches `t` seconds.
  void runTo(double t) {
    while (scene.time() + 1e-6 < t) scene.step(kStep);
  }
  TweenHandle tweenValue(float to, float duration, TweenOptions opts = {}, GameObject* owner = nullptr) {
    // Replaces whatever callback the caller put in opts; tests that need their own call
    // tweens.value() directly.
    opts.onComplete = [this] { ++completions; };
    return tweens.value(
        owner, [this] { return value; }, [this](float v) { value = v; }, to, duration, std::move(opts));
  }
};

struct Sample {
  double time;
  float value;
  int completions;
};

// One tween from 0 to 10 and what to expect of it. Samples must be in rising time order, because
// the test only steps forward between them.
struct TimelineCase {
  const char* name;
  float duration;
  TweenOptions opts;
  std::vector<Sample> samples;
};

// 0 → 10, sampled along the way.
const TimelineCase kTimelines[] = {
    {"once after a delay", 1, {.delay = 0.5f}, {{0.5, 0, 0}, {1.0, 5, 0}, {1.5, 10, 1}, {3.0, 10, 1}}},
    {"eased", 1, {.ease = Ease::InOutCubic}, {{0.25, 0.625f, 0}, {0.5, 5, 0}, {1.0, 10, 1}}},
    {"restart three times", 1, {.loops = 3}, {{0.25, 2.5f, 0}, {1.25, 2.5f, 0}, {2.5, 5, 0}, {3.0, 10, 1}}},
    {"ping-pong there and back",
     1,
     {.loops = 2, .loopType = LoopType::PingPong},
     {{0.5, 5, 0}, {1.25, 7.5f, 0}, {1.75, 2.5f, 0}, {2.0, 0, 1}, {2.5, 0, 1}}},
    {"ping-pong three passes ends at the target",
     1,
     {.loops = 3, .loopType = LoopType::PingPong},
     {{2.25, 2.5f, 0}, {3.0, 10, 1}}},
    {"endless ping-pong after its delay",
     1,
     {.delay = 1, .loops = -1, .loopType = LoopType::PingPong},
     {{1.0, 0, 0}, {3.25, 2.5f, 0}, {4.25, 7.5f, 0}, {101.75, 7.5f, 0}}},
    {"endless restart", 2, {.loops = -1}, {{1.0, 5, 0}, {5.0, 5, 0}, {40.5, 2.5f, 0}}},
    {"no duration completes when the delay ends", 0, {.delay = 0.5f}, {{0.45, 0, 0}, {0.5, 10, 1}}},
};

// Loops count single passes, so a ping-pong of two ends back at 0 and one of three ends at 10. The
// delay is waited out once, not before each pass: at 101.75 the endless ping-pong with a delay of
// 1 has run 100.75 passes, and pass 100, counted from 0, goes forward, which gives 7.5.
TEST(Tweens, ValuesAndCompletionsAlongTheTimeline) {
  for (const TimelineCase& c : kTimelines) {
    SCOPED_TRACE(c.name);
    // A new scene for each case restarts the clock, so sample times count from the start of the
    // tween.
    Scene s;
    Tweens& tw = s.system<Tweens>();
    float v = 0;
    int done = 0;
    TweenOptions opts = c.opts;
    opts.onComplete = [&done] { ++done; };
    tw.value(
        nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 10.f, c.duration, opts);
    for (const Sample& smp : c.samples) {
      while (s.time() + 1e-6 < smp.time) s.step(kStep);
      EXPECT_NEAR(v, smp.value, 1e-3f) << "at " << smp.time;
      EXPECT_EQ(done, smp.completions) << "at " << smp.time;
    }
  }
}

TEST_F(TweensFixture, StartValueIsReadWhenTheDelayEnds) {
  tweenValue(10, 1);
  // Begins at 1.0, when the first tween has brought the value to 10, so halfway it is at 15. Had
  // it read its start on creation, when the value was 0, it would be at 10.
  tweenValue(20, 1, {.delay = 1});
  runTo(1.5);
  EXPECT_NEAR(value, 15, 1e-3f);
  // Relative targets are offsets from that same moment.
  GameObject* go = scene.create("hint");
  tweens.move(go, {0, 43, 0}, 1, {.delay = 0.5f, .relative = true});
  // Set after the tween was created but before its delay ends at 2.0, so the move runs from y = 2
  // to 2 + 43 = 45.
  go->transform().setPosition({1, 2, 3});
  runTo(3);
  EXPECT_TRUE(approx(go->transform().position(), {1, 45, 3}));
}

TEST_F(TweensFixture, LaterTweenOnTheSameValueWinsWhileTheyOverlap) {
  GameObject* go = scene.create("pop");
  tweens.scale(go, {1.5f, 1.5f, 1.5f}, 0.8f, {.delay = 0.1f, .ease = Ease::OutElastic});
  tweens.scale(go, Vec3::one(), 0.8f, {.delay = 0.5f, .ease = Ease::InOutCubic});
  runTo(0.45);
  // Read while only the first tween is running; the second starts at 0.5 and overlaps it until
  // 0.9.
  float early = go->transform().localScale().x;
  EXPECT_GT(early, 1.2f);
  runTo(0.9);  // the first ends here; the second keeps pulling back to 1
  EXPECT_LT(go->transform().localScale().x, early);
  runTo(1.3);
  EXPECT_EQ(go->transform().localScale(), Vec3::one());
}

TEST_F(TweensFixture, PauseAllStopsRunningTweensOnlyUntilPlayAll) {
  tweenValue(10, 1);
  float other = 0;
  TweenHandle delayed = tweens.value(
      nullptr, [&] { return other; }, [&](float v) { other = v; }, 10.f, 1.f, {.delay = 0.5f});
  runTo(0.25);
  // Marks the tweens that exist now, those still in their delay included. The scene's clock keeps
  // running.
  tweens.pauseAll();
  EXPECT_TRUE(tweens.isPaused(delayed));
  float late = 0;
  tweens.value(
      nullptr, [&] { return late; }, [&](float v) { late = v; }, 10.f, 1.f);
  runTo(1.25);
  EXPECT_NEAR(value, 2.5f, 1e-3f);
  EXPECT_EQ(other, 0);  // paused in its delay: the delay does not run either
  EXPECT_EQ(late, 10);  // started after the pause
  tweens.playAll();
  runTo(1.75);
  // 0.25 s before the pause and 0.5 s after it make three quarters of the way.
  EXPECT_NEAR(value, 7.5f, 1e-3f);
  EXPECT_EQ(completions, 0);
  runTo(2.0);
  EXPECT_EQ(completions, 1);
  // One second of running time in all, half of it spent on the delay.
  EXPECT_NEAR(other, 5, 1e-3f);
}

TEST_F(TweensFixture, ReducedMotionJumpsToTheEndAndCompletesInTheSameUpdate) {
  tweenValue(10, 1);
  runTo(0.5);
  // Switched on while the first tween is halfway, so running tweens are covered as well as new
  // ones.
  tweens.setReducedMotion(true);
  float back = 5, bob = 3;
  int backDone = 0, bobDone = 0;
  tweens.value(
      nullptr, [&] { return back; }, [&](float v) { back = v; }, 9.f, 1.f,
      {.delay = 2, .loops = 2, .loopType = LoopType::PingPong, .onComplete = [&] { ++backDone; }});
  tweens.value(
      nullptr, [&] { return bob; }, [&](float v) { bob = v; }, 8.f, 1.f,
      {.loops = -1, .loopType = LoopType::PingPong, .onComplete = [&] { ++bobDone; }});
  // A single step has to be enough, even for the tween with a delay of two seconds.
  scene.step(kStep);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(back, 5);  // there and back ends where it began
  EXPECT_EQ(backDone, 1);
  EXPECT_EQ(bob, 3);  // endless: rests at its start, never completes
  EXPECT_EQ(bobDone, 0);
  // The endless tween is dropped too, although its callback never ran.
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweensFixture, ReducedMotionKeepsASelfRestartingChainToOnePassAFrame) {
  tweens.setReducedMotion(true);
  // Each completion starts the next tween. If a tween started during an update were also finished
  // in it, the step would never return.
  std::function<void()> again = [&] {
    ++completions;
    tweens.value(
        nullptr, [&] { return value; }, [&](float v) { value = v; }, value + 1, 1.f, {.onComplete = again});
  };
  again();
  // The direct call above already counted one.
  completions = 0;
  scene.step(kStep);
  scene.step(kStep);
  EXPECT_EQ(completions, 2);
  // The target is read as value + 1 inside the callback, so reaching 2 also shows that the end
  // value is written before the callback runs.
  EXPECT_EQ(value, 2);
}

TEST_F(TweensFixture, KillLeavesTheValueAndSkipsCompletion) {
  GameObject* a = scene.create("a");
  GameObject* b = scene.create("b");
  TweenHandle byId = tweenValue(10, 1);
  tweens.move(a, {10, 0, 0}, 1);
  tweens.scale(a, {2, 2, 2}, 1);
  tweens.move(b, {10, 0, 0}, 1);
  runTo(0.5);
  tweens.kill(byId);
  // Killing by object stops both of its tweens, the move and the scale.
  tweens.kill(a);
  EXPECT_FALSE(tweens.isActive(byId));
  EXPECT_FALSE(tweens.isTweening(a));
  EXPECT_TRUE(tweens.isTweening(b));
  b->setActive(false);  // hiding is not killing
  runTo(1.5);
  EXPECT_NEAR(value, 5, 1e-3f);
  EXPECT_EQ(completions, 0);
  EXPECT_NEAR(a->transform().position().x, 5, 1e-3f);
  // The hidden object's move went on to its end while it was inactive.
  EXPECT_EQ(b->transform().position().x, 10);
}

TEST_F(TweensFixture, CompletionMayKillOrStartTweensDuringTheUpdate) {
  GameObject* go = scene.create("go");
  TweenHandle victim = tweens.move(go, {10, 0, 0}, 2);
  TweenHandle follow;
  tweenValue(1, 0.5f);
  // Serves only as a timer: its value is thrown away and its callback does the work. The victim
  // lasts two seconds, so only the kill can have ended it by 0.5.
  tweens.value(
      nullptr, [] { return 0.f; }, [](float) {}, 1.f, 0.5f, {.onComplete = [&] {
        tweens.kill(victim);
        follow = tweenValue(-10, 0.5f);
      }});
  runTo(0.5);
  EXPECT_FALSE(tweens.isActive(victim));
  EXPECT_TRUE(tweens.isActive(follow));
  runTo(1.1);  // a tween started during the update runs from the next frame
  EXPECT_NEAR(value, -10, 1e-3f);
  // One from the first tween and one from the follow-up; the timer has its own callback and is not
  // counted.
  EXPECT_EQ(completions, 2);
}

TEST_F(TweensFixture, RemovedTargetStopsSilently) {
  GameObject* parent = scene.create("panel");
  GameObject* child = scene.create("hint", parent);
  // The owner only ties the tween to the object's life; what it changes is the fixture's value.
  TweenHandle own = tweenValue(10, 1, {}, parent);
  TweenHandle underIt = tweens.move(child, {0, 10, 0}, 1);
  runTo(0.5);
  scene.destroy(parent);
  // Already inactive before another step has run.
  EXPECT_FALSE(tweens.isActive(own));
  runTo(2);  // the child's transform is freed at the end of the frame; nothing may touch it after
  EXPECT_FALSE(tweens.isActive(underIt));
  EXPECT_EQ(tweens.count(), 0u);
  EXPECT_EQ(completions, 0);
  EXPECT_NEAR(value, 5, 1e-3f);
  // An object already marked for removal gets no tween at all.
  GameObject* gone = scene.create("gone");
  scene.destroy(gone);
  // The returned handle is invalid, so callers can tell that nothing was started.
  EXPECT_FALSE(tweens.scale(gone, Vec3::one(), 1).valid());
}

TEST_F(TweensFixture, LoadingAgainDropsEveryTween) {
  tweenValue(10, 1);
  runTo(0.5);
  // The fixture keeps using its reference to the system afterwards, so the system itself has to
  // outlive a load.
  scene.load([](Scene&) {});
  runTo(2);
  EXPECT_EQ(tweens.count(), 0u);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweensFixture, RotationsTurnAboutOneAxis) {
  GameObject* shortWay = scene.create("short");
  GameObject* by = scene.create("by");
  GameObject* nudge = scene.create("nudge");
  tweens.rotate(shortWay, Vec3{0, 270, 0}, 1);
  // Start and end of a full turn are the same orientation, so blending between the two alone would
  // not move at all. The check at 180 halfway catches that.
  tweens.rotateBy(by, {0, 360, 0}, 1);
  nudge->transform().setLocalEulerAngles({0, 0, 10});
  tweens.rotateBy(nudge, {0, 0, 7}, 0.8f, {.delay = 2, .ease = Ease::OutElastic});
  runTo(0.5);
  // 270 is reached the short way, through -45; a full turn by euler keeps its size.
  EXPECT_NEAR(Quat::angle(shortWay->transform().localRotation(), Quat::euler(0, -45, 0)), 0, 0.05f);
  EXPECT_NEAR(Quat::angle(by->transform().localRotation(), Quat::euler(0, 180, 0)), 0, 0.05f);
  runTo(3);
  EXPECT_NEAR(Quat::angle(shortWay->transform().localRotation(), Quat::euler(0, 270, 0)), 0, 0.05f);
  EXPECT_NEAR(Quat::angle(by->transform().localRotation(), Quat::identity()), 0, 0.05f);
  // The delay and duration end at 2.8, and the 7 degrees are added to the 10 set before the tween
  // began.
  EXPECT_NEAR(Quat::angle(nudge->transform().localRotation(), Quat::euler(0, 0, 17)), 0, 0.05f);
}

}  // namespace
}  // namespace engine
