// The tutorial's hints on the real layout, driven by the checkpoint's event and the frame loop's
// clock: which step shows when, the slides, the hand, and a reload.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/SaveKeys.h"
#include "game/layout/TutorialLayout.h"
#include "game/tutorial/TutorialManager.h"
#include "game/zombies/TriggerCheckPoint.h"

namespace game {
namespace {

using engine::GameObject;

// Scene, manager and clock of one test. `m` points into the scene that the latest load built, so a
// reload replaces it. load leaves `t` alone: a test that starts timing from a new moment sets it
// to 0 itself.
struct Tutorial {
  engine::Harness h;
  TutorialManager* m = nullptr;
  float t = 0;  // game time since the checkpoint was touched

  explicit Tutorial(bool layoutShowsStep5 = false) { load(layoutShowsStep5); }
  void load(bool layoutShowsStep5 = false) {
    h.load([&](engine::Scene& s) {
      GameObject* canvas = s.create("Canvas");
      canvas->add<engine::Canvas>();
      m = layout::buildTutorial(*canvas);
      // Set inside the builder, before the first frame runs, so the manager meets step 5 as part
      // of the layout.
      m->part5->setActive(layoutShowsStep5);
      m->text5->setActive(layoutShowsStep5);
    });
    h.frames(1);
  }
  // Touches a checkpoint as the run does: the counter rises, then the event.
  void checkpoint(int runLevel, int counter) {
    // Both keys are stored before the event is raised, so whatever a subscriber reads during it is
    // already the new state.
    h.prefs().setInt(keys::kLevelShooterGame, runLevel);
    h.prefs().setInt(keys::kCheckpointsCaunt, counter);
    TriggerCheckPoint::OnTutorialStart.raise();
    t = 0;
  }
  // `at` counts from the last reset of `t`. The gap is rounded to whole frames and `t` moves by
  // the frames run, so one call's rounding is made up by the next and does not add up.
  void until(float at) {
    int n = static_cast<int>(std::lround((at - t) / engine::Harness::kFrameTime));
    if (n > 0) h.frames(n);
    t += n * engine::Harness::kFrameTime;
  }
  // `n` runs from 1 to 5: step(5) reads index 4 of both arrays, the picture and its text.
  std::vector<GameObject*> step(int n) const {
    GameObject* parts[] = {m->part1, m->part2, m->part3, m->part4, m->part5};
    GameObject* texts[] = {m->text1, m->text2, m->text3, m->text4, m->text5};
    return {parts[n - 1], texts[n - 1]};
  }
};

// Half open: the step is expected at `from` and no longer at `to`.
struct Window {
  int step;
  float from, to;
};

// Samples every quarter second, an eighth away from each boundary, for 15 s.
void expectWindows(Tutorial& tut, const std::vector<Window>& windows, bool step5ShownBefore = false) {
  // k = 0 samples 0.125 s and k = 59 samples 14.875 s. A window from 4.5 to 6 must show at the six
  // samples from 4.625 to 5.875 and be hidden at 4.375 and 6.125.
  for (int k = 0; k < 60; ++k) {
    const float at = 0.125f + 0.25f * k;
    tut.until(at);
    // All five steps are compared at each sample, so a step showing outside its window fails as
    // surely as one that is missing.
    for (int s = 1; s <= 5; ++s) {
      // A fifth step that the layout already shows is expected from the start until 13 s, the end
      // of its usual window.
      bool want = s == 5 && step5ShownBefore && at < 13;
      for (const Window& w : windows) want = want || (w.step == s && at >= w.from && at < w.to);
      for (GameObject* go : tut.step(s)) EXPECT_EQ(go->activeInHierarchy(), want) << go->name() << " at " << at << " s";
    }
  }
}

TEST(Tutorial, EachCheckpointOfTheTutorialRunShowsItsStepsOnTheirTimers) {
  struct Case {
    const char* what;
    int runLevel, counter;
    std::vector<Window> windows;
  };
  // Only run level 0 with a counter of 0 to 2 has windows. An empty list demands that nothing
  // shows for the whole 15 s.
  const Case cases[] = {
      {"first checkpoint", 0, 0, {{1, 4.5f, 6}}},
      {"second checkpoint", 0, 1, {{2, 5.5f, 7}, {3, 8, 10}}},
      {"third checkpoint", 0, 2, {{4, 6, 8}, {5, 11.5f, 13}}},
      {"a fourth checkpoint", 0, 3, {}},
      {"run level 1", 1, 0, {}},
      {"run level 5, second checkpoint", 5, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tutorial tut;
    tut.checkpoint(c.runLevel, c.counter);
    expectWindows(tut, c.windows);
  }
}

TEST(Tutorial, TheFifthStepKeepsWhatTheLayoutGaveItUntilItEnds) {
  Tutorial tut(true);
  for (int s = 1; s <= 4; ++s)
    for (GameObject* go : tut.step(s)) EXPECT_FALSE(go->activeInHierarchy()) << go->name();
  tut.checkpoint(0, 2);
  // Step 5 has no window here because the flag covers it from 0 to 13 s.
  expectWindows(tut, {{4, 6, 8}}, true);
}

TEST(Tutorial, EachStepSlidesItsPictureAndTheSlideOutlivesTheStep) {
  Tutorial tut;
  GameObject& root = tut.m->gameObject();
  const engine::Vec3 start = root.transform().position();
  auto anchored = [](GameObject* go) { return engine::RectTransform::of(*go).anchoredPosition(); };

  tut.checkpoint(0, 0);
  tut.until(5.2f);  // 0.2 s into the lift
  // Strictly between start and end: the root glides up and does not jump the 43 units.
  EXPECT_GT(root.transform().position().y, start.y);
  EXPECT_LT(root.transform().position().y, start.y + 43);
  tut.until(5.9f);
  EXPECT_NEAR(root.transform().position().y, start.y + 43, 1e-3);
  EXPECT_NEAR(root.transform().position().x, start.x, 1e-3);

  tut.checkpoint(0, 1);
  // Read before the slide, to show later that only y has moved.
  const float part2X = anchored(tut.m->part2).x;
  tut.until(7.5f);  // hidden at 7 s, its slide ends at 7.2 s
  EXPECT_FALSE(tut.m->part2->activeInHierarchy());
  EXPECT_NEAR(anchored(tut.m->part2).y, -560, 1e-3);
  EXPECT_NEAR(anchored(tut.m->part2).x, part2X, 1e-3);
  tut.until(9.8f);
  EXPECT_NEAR(anchored(tut.m->part3).x, -175, 1e-3);

  tut.checkpoint(0, 2);
  tut.until(7.8f);
  EXPECT_NEAR(anchored(tut.m->part4).y, -560, 1e-3);
  tut.until(12.3f);
  // Taken from the root's present position, not from `start`, because the first step has lifted
  // the root since.
  const engine::Vec3 want = root.transform().position() + engine::Vec3{50, 150, 0};
  const engine::Vec3 got = tut.m->part5->transform().position();
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
}

TEST(Tutorial, TheHandBobsBetweenWhereItSitsAndItsLowPointForAsLongAsItLives) {
  Tutorial tut;
  GameObject* hand = &tut.m->part2->transform().find("hand")->gameObject();
  auto y = [&] { return engine::RectTransform::of(*hand).anchoredPosition().y; };
  // Read while the second step is still hidden, before the bob can move the hand.
  const float rest = y();
  // The samples below allow an error of 2, so a hand resting near -540 would pass them without
  // moving at all.
  ASSERT_GT(std::abs(rest + 540), 20.f) << "the hand must sit away from its low point to show a bob";
  tut.m->part2->setActive(true);  // its first frame starts the bob
  tut.t = 0;
  struct Sample {
    float at, y;
  };
  // From 2 s on, even seconds find the hand low and odd seconds find it at rest. The samples at 9
  // and 10 s show that it still keeps time after several bobs.
  for (const Sample s : {Sample{0.9f, rest}, Sample{2.0f, -540}, Sample{3.0f, rest}, Sample{4.0f, -540},
                         Sample{9.0f, rest}, Sample{10.0f, -540}}) {
    tut.until(s.at);
    EXPECT_NEAR(y(), s.y, 2) << "at " << s.at << " s";
  }
}

TEST(Tutorial, AReloadForgetsTheStepsScheduledBeforeItAndTheHintsPlayAgain) {
  Tutorial tut;
  tut.checkpoint(0, 0);
  // At 5 s the first step is showing and its end at 6 s is still to come, so the reload interrupts
  // a running schedule.
  tut.until(5);
  ASSERT_TRUE(tut.m->part1->activeInHierarchy());
  tut.load();
  EXPECT_EQ(TutorialManager::_instance, tut.m);
  tut.t = 0;
  // Fifteen seconds without a checkpoint: a timer surviving from the old scene would show a step
  // here.
  expectWindows(tut, {});
  tut.checkpoint(0, 0);
  expectWindows(tut, {{1, 4.5f, 6}});
}

}  // namespace
}  // namespace game
