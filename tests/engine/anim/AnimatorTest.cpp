/*
 * Drives an Animator through a Scene in fixed steps and checks which state plays, how far it has
 * got and what was recorded. play() takes effect at once, while the default state, triggers and
 * the move on from a finished state need a scene step, so frames() comes before those checks. The
 * fixture gives each test a fresh scene with the same states and transitions.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

struct AnimatorFixture : ::testing::Test {
  Scene scene;
  Animator* anim = nullptr;
  void SetUp() override {
    // The log is shared between tests, so it is cleared to let message counts start at zero.
    log().clear();
    anim = scene.create("hero")->add<Animator>();
    // Name, length in seconds, looping, and the state that follows at the end; an empty follower
    // means it stays.
    anim->states = {{"Idle", 1, true, ""},
                    {"Run", 2, true, ""},
                    {"Jump", 0.5f, false, "Run"},
                    {"Death", 1, false, ""}};
    // Trigger, target, and the state it must come from, where empty means any.
    anim->transitions = {{"Jump", "Jump", "Run"}, {"Die", "Death", ""}};
    anim->defaultState = "Idle";
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.step(kFrame);
  }
  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (const auto& p : anim->history()) out.push_back(p.state);
    return out;
  }
};

TEST_F(AnimatorFixture, PlayStartsAtOnceAndRecordsEveryStart) {
  frames(1);
  EXPECT_EQ(anim->currentState(), "Idle");  // the default, on the first frame
  anim->play("Run");
  EXPECT_TRUE(anim->isPlaying("Run"));
  EXPECT_EQ(anim->normalizedTime(), 0);
  frames(5);
  anim->play("Run");  // again from its start
  EXPECT_EQ(anim->normalizedTime(), 0);
  anim->play("Fly");  // not a state: ignored, reported once
  anim->play("Fly");
  EXPECT_EQ(anim->currentState(), "Run");
  EXPECT_EQ(log().count("no state named \"Fly\""), 1u);
  EXPECT_EQ(played(), (std::vector<std::string>{"Idle", "Run", "Run"}));
  // One frame plus five at 0.1 s puts the second start of Run at 0.6 s.
  EXPECT_NEAR(anim->history().back().time, 0.6, 1e-4);
}

TEST_F(AnimatorFixture, SpeedScalesNormalizedTimeAndAFinishedStateGoesOn) {
  anim->play("Run");
  anim->setSpeed(1.2f);
  frames(10);  // 1 s at 1.2 of a 2 s state
  EXPECT_NEAR(anim->normalizedTime(), 0.6f, 1e-4f);
  EXPECT_NEAR(anim->currentLength() * anim->normalizedTime(), 1.2f, 1e-4f);
  frames(10);
  EXPECT_NEAR(anim->normalizedTime(), 1.2f, 1e-4f);  // looping counts on
  anim->setSpeed(1);
  anim->play("Jump");
  // 0.4 s of a 0.5 s state gives 0.8; the fifth frame reaches the end and moves on to Run.
  frames(4);
  EXPECT_NEAR(anim->normalizedTime(), 0.8f, 1e-4f);
  frames(1);
  EXPECT_EQ(anim->currentState(), "Run");
  anim->play("Death");
  frames(20);
  EXPECT_EQ(anim->currentState(), "Death");
  EXPECT_EQ(anim->normalizedTime(), 1);  // holds its last pose
}

TEST_F(AnimatorFixture, TriggersFireTheirTransitionOnceAndWaitForTheRightState) {
  anim->states.clear();  // a controller without declared states takes any name
  // Played before the first frame, so the default state adds no second Idle to the history.
  anim->play("Idle");
  anim->setTrigger("Jump");
  frames(2);
  EXPECT_EQ(anim->currentState(), "Idle");  // only from "Run"
  EXPECT_TRUE(anim->trigger("Jump"));
  anim->play("Run");
  frames(1);
  EXPECT_EQ(anim->currentState(), "Jump");
  EXPECT_FALSE(anim->trigger("Jump"));  // taken by the transition
  anim->play("Run");
  frames(1);
  EXPECT_EQ(anim->currentState(), "Run");
  anim->setTrigger("Jump");
  anim->resetTrigger("Jump");
  anim->setTrigger("Left");  // no transition: stays set, is still recorded
  frames(1);
  EXPECT_EQ(anim->currentState(), "Run");
  EXPECT_TRUE(anim->trigger("Left"));
  anim->setTrigger("Die");  // from any state
  frames(1);
  EXPECT_EQ(anim->currentState(), "Death");
  // A trigger is recorded when it is set, so the Jump that was reset still counts.
  EXPECT_EQ(anim->firedTriggers(), (std::vector<std::string>{"Jump", "Jump", "Left", "Die"}));
  EXPECT_EQ(played(), (std::vector<std::string>{"Idle", "Run", "Jump", "Run", "Death"}));
}

}  // namespace
}  // namespace engine
