// The lane runner built by its layout: swipes with the pointer and a finger, the arrow keys, the
// recycled track and the gem counter.
#include "ToysFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/ModelRenderer.h"
#include "engine/ui/Text.h"
#include "game/toys/SimpleRunner.h"

namespace game::test {
namespace {

using engine::Vec2;
using engine::Vec3;

// Each test plays a runner scene built from `data`. A change to `data` counts from the next
// `build()`, so tests that alter the speed or the track set their values first and then build
// again.
class Runner : public ToysFixture {
 protected:
  void SetUp() override {
    ToysFixture::SetUp();
    data = shippedToys().runner;
    data.scrollSpeed = 0;  // the track stands still unless a case moves it
    build();
  }
  // Loads a new scene and replaces `w`, so pointers kept from an earlier build must not be used
  // afterwards. `load` has already run one frame by the time the track pieces are switched off.
  void build() {
    load([this](engine::Scene& s) { w = layout::buildRunner(s, data, shippedModels()); });
    // Nothing on the track: the cases place what they need.
    for (engine::GameObject* piece : r().trackPieces) piece->setActive(false);
  }
  SimpleRunner& r() { return *w.runner; }
  // The move and the release arrive in the same frame, so the swipe has to be judged with the end
  // position taken on the release frame.
  void swipe(Vec2 from, Vec2 to) {
    input().pointerDown(0, from);
    h.frames(1);
    input().pointerMove(to);
    input().pointerUp(0, to);
    h.frames(1);
  }
  // Unlike `swipe`, the move gets a frame of its own before the finger lifts, and the touch id is
  // 3 rather than 0.
  void fingerSwipe(Vec2 from, Vec2 to) {
    input().touchBegin(3, from);
    h.frames(1);
    input().touchMove(3, to);
    h.frames(1);
    input().touchEnd(3, to);
    h.frames(1);
  }
  bool fired(const char* trigger) {
    const auto& t = r().anim->firedTriggers();
    return std::find(t.begin(), t.end(), trigger) != t.end();
  }
  // A gem or an obstacle part on the track, `ahead` of the runner, coming at it.
  engine::GameObject* place(const char* parentName, float ahead) {
    // The parent's name is all that sets a gem apart from an obstacle here. It hangs under the
    // pool so that the part scrolls with the track; the part's position is set in world space
    // after parenting, so `ahead` counts from the runner wherever the pool stands.
    engine::GameObject* parent = scene().create(parentName, w.pool);
    engine::GameObject* go = scene().create("part", parent);
    go->transform().setPosition(r().transform().position() + Vec3{0, 0.5f, ahead});
    go->add<engine::BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    return go;
  }

  ToysData::Runner data;
  layout::RunnerWorld w;
};

TEST_F(Runner, SwipesAndArrowsChangeLaneJumpOrSlideAndTheEdgesHold) {
  const Vec2 c{540, 900};
  struct Case {
    const char* what;
    int startLane;
    Vec2 move;       // pointer travel; zero for the key
    const char* key;  // or an arrow key
    int lane;
    const char* trigger;
    float targetY;
    const char* log = nullptr;  // the line an edge writes
  };
  const float jump = data.jumpHeight;
  // Lanes run from -1 to 1, and the edge lines carry the lane refused: 1 + 1 gives "out of
  // range2", -1 - 1 gives "out of range-2". Travel with a positive y is upwards. The mostly
  // sideways {300, 20} changes lane, while {300, 300}, with neither axis ahead, does nothing.
  const Case cases[] = {
      {"right", 0, {300, 20}, nullptr, 1, "Right", 0},
      {"left", 0, {-300, -40}, nullptr, -1, "Left", 0},
      {"right at the right edge", 1, {300, 0}, nullptr, 1, "RightOver", 0, "out of range2"},
      {"left at the left edge", -1, {-300, 0}, nullptr, -1, "LeftOver", 0, "out of range-2"},
      {"up jumps", 0, {20, 300}, nullptr, 0, "Jump", jump},
      {"down slides", 1, {0, -300}, nullptr, 1, "Sliding", 0},
      {"a diagonal does nothing", 0, {300, 300}, nullptr, 0, nullptr, 0},
      {"a tap does nothing", 0, {0, 0}, nullptr, 0, nullptr, 0},
      {"the right arrow", 0, {}, "right", 1, "Right", 0},
      {"the up arrow", -1, {}, "up", -1, "Jump", jump},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new scene for each case, since the triggers fired by the case before would break the check
    // that none fired.
    build();
    r().posState = k.startLane;
    // The target has to agree with the lane: at the right edge a refused swipe leaves x alone, and
    // the check expects one `laneGap`, not 0.
    r().targetPos = {data.laneGap * static_cast<float>(k.startLane), 0, 0};
    engine::log().clear();
    if (k.key) {
      input().keyDown(k.key);
      h.frames(1);
      input().keyUp(k.key);
    } else {
      swipe(c, c + k.move);
    }
    EXPECT_EQ(r().posState, k.lane);
    EXPECT_NEAR(r().targetPos.x, data.laneGap * static_cast<float>(k.lane), 1e-5f);
    EXPECT_NEAR(r().targetPos.y, k.targetY, 1e-5f);
    if (k.trigger) {
      EXPECT_TRUE(fired(k.trigger));
    } else {
      EXPECT_TRUE(r().anim->firedTriggers().empty());
    }
    // Checked both ways, so a lane change that is allowed must not write the edge line either.
    EXPECT_EQ(engine::log().contains("out of range"), k.log != nullptr);
    if (k.log) {
      EXPECT_TRUE(engine::log().contains(k.log));
    }
  }
}

TEST_F(Runner, AFingerSwipesAsThePointerDoes) {
  fingerSwipe({540, 900}, {900, 900});
  EXPECT_EQ(r().posState, 1);
}

TEST_F(Runner, AJumpRisesToItsApexAndComesDownAndASlideBeforeTheApexCancelsIt) {
  input().keyDown("up");
  h.frames(1);
  input().keyUp("up");
  float top = 0;
  // Two seconds of frames, enough for the whole jump. The height is sampled once a frame, so the
  // highest sample may fall a little short of the apex.
  for (int i = 0; i < 120; ++i) {
    h.frames(1);
    top = std::max(top, r().transform().position().y);
  }
  EXPECT_GT(top, data.jumpHeight - 0.15f);
  EXPECT_NEAR(r().transform().position().y, 0, 0.01f) << "back down";

  input().keyDown("up");
  h.frames(1);
  input().keyUp("up");
  // Only a few frames into the second jump, so the slide comes while the runner is still rising.
  h.frames(2);
  input().keyDown("down");
  h.frames(1);
  input().keyUp("down");
  EXPECT_EQ(r().targetPos.y, 0);
  EXPECT_TRUE(r().isSliding);
  EXPECT_TRUE(approx(r().gameObject().get<engine::BoxCollider>()->centre(), SimpleRunner::kSlideCentre));
  // The slide lasts while its state plays, then the box stands up again.
  h.frames(10);
  EXPECT_TRUE(r().isSliding) << "not ended in the frame it began";
  ASSERT_TRUE(until([&] { return !r().isSliding; }, 2));
  EXPECT_TRUE(approx(r().gameObject().get<engine::BoxCollider>()->centre(), SimpleRunner::kStandCentre));
}

TEST_F(Runner, ThePoolScrollsOnePieceBackThenJumpsForwardWithANewPieceAtTheFarEnd) {
  data.trackPiece = 2;
  data.tileSizeZ = 1;
  data.scrollSpeed = 1;
  build();
  ASSERT_EQ(r().trackPieces.size(), 2u);
  r().trackPieces[0]->setName("first");
  engine::GameObject* second = r().trackPieces[1];
  h.wait(0.9f);
  EXPECT_NEAR(w.pool->transform().position().z, -0.9f, 0.03f);
  // At speed 1 the pool could only sink further below -0.9, so a z above -0.5 means it has jumped
  // forward.
  ASSERT_TRUE(until([&] { return w.pool->transform().position().z > -0.5f; }, 0.5f));
  EXPECT_EQ(w.pool->transform().position().z, 0);
  ASSERT_EQ(r().trackPieces.size(), 2u);
  EXPECT_EQ(scene().find("TracksPool/first"), nullptr) << "the nearest piece is gone";
  EXPECT_EQ(r().trackPieces[0], second);
  // The piece moves from local z 1 to 0 as the pool goes from about -1 to 0, so in the world it
  // stays at about 0 and no jump is seen.
  EXPECT_EQ(second->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(r().trackPieces[1]->transform().localPosition(), (Vec3{0, 0, 1}));
}

TEST_F(Runner, GemsCountUpOverATenthOfASecondAndOneTakenWhileCountingCountsToo) {
  struct Case {
    const char* what;
    int gapFrames;  // between the two pickups
  };
  data.scrollSpeed = 6;
  for (Case c : {Case{"the second while the first counts", 2}, Case{"the second after the first is banked", 20}}) {
    SCOPED_TRACE(c.what);
    build();
    // One frame is 0.1 units of track.
    place("Gems", 1);
    // The gap in frames becomes distance: 2 frames put the second gem at 1.2, inside the six
    // frames a count takes; 20 frames put it at 3, well after. The wait below scrolls 4.8 units,
    // enough to pass both.
    place("Gems", 1 + 0.1f * static_cast<float>(c.gapFrames));
    h.wait(0.8f);
    EXPECT_EQ(r().gemScore, 2 * data.gemCost);
    // The text shows the number of gems, while `gemScore` grows by `gemCost` for each.
    EXPECT_EQ(r().gemCountTex->text(), "2");
  }
}

TEST_F(Runner, AnObstacleEndsTheRunAndRestartBringsTheRunnerBack) {
  data.scrollSpeed = 6;
  build();
  place("Obstacle", 1);
  // 0.3 seconds at speed 6 is 1.8 units, which carries the obstacle from 1 ahead onto the runner.
  h.wait(0.3f);
  EXPECT_TRUE(r().endGamePannel->activeSelf());
  EXPECT_FALSE(r().bikeBody->enabled());
  EXPECT_FALSE(r().gameObject().get<engine::BoxCollider>()->enabled());
  EXPECT_EQ(r().posState, 0);
  r().GameRestart();
  h.frames(1);
  EXPECT_FALSE(r().endGamePannel->activeSelf());
  EXPECT_TRUE(r().bikeBody->enabled());
  EXPECT_TRUE(r().gameObject().get<engine::BoxCollider>()->enabled());
}

}  // namespace
}  // namespace game::test
