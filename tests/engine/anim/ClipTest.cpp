#include "engine/anim/Clip.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ModelRenderer.h"

namespace engine {
namespace {

ClipKey rot(float t, float xDeg) { return {t, {}, Quat::euler(xDeg, 0, 0)}; }
ClipKey at(float t, float y) { return {t, {0, y, 0}, {}}; }
float xAngle(Quat q) { return 2 * std::atan2(q.x, q.w) * kRadToDeg; }

TEST(Clip, SamplesBetweenKeysWrapsWhenLoopingAndHoldsWhenPlayedOnce) {
  Clip c;
  c.length = 1;
  c.tracks = {{0, ClipChannel::Rotation, {rot(0, 0), rot(1, 90)}}, {1, ClipChannel::Position, {at(0, 0), at(0.5f, 2), at(1, 0)}}};
  struct Case {
    bool loop, smooth;
    float t;
    float angle;  // expected turn of part 0 about x
    float y;      // expected height of part 1
  };
  // Linear: halfway is half the angle; eased keys follow 3f² − 2f³ (f = 0.25 → 0.15625).
  const Case cases[] = {
      {true, false, 0.5f, 45, 2},       {true, false, 0.25f, 22.5f, 1}, {true, true, 0.25f, 14.0625f, 1.0f},
      {true, false, 1.25f, 22.5f, 1},   {true, false, -0.75f, 22.5f, 1}, {false, false, 5, 90, 0},
      {false, false, -1, 0, 0},
  };
  for (const Case& k : cases) {
    c.loop = k.loop;
    c.smooth = k.smooth;
    Pose pose(3);
    c.sample(k.t, pose);
    EXPECT_NEAR(xAngle(pose[0].rotation), k.angle, 1e-3) << "t " << k.t << " smooth " << k.smooth;
    EXPECT_NEAR(pose[1].position.y, k.y, 1e-4) << "t " << k.t;
    EXPECT_TRUE(approx(pose[2].position, {}) && pose[2].scale == Vec3::one());  // untracked: at rest
  }
}

// A one-part model whose clips lift it: "Lift" from 0 to 1 m over 1 s, "Up" and "Down" hold a height.
struct AnimatedModel : ::testing::Test {
  Scene scene;
  Animator* anim = nullptr;
  ModelRenderer* model = nullptr;
  void SetUp() override {
    auto def = std::make_shared<ModelDef>();
    ModelPart body;
    body.name = "body";
    def->parts.push_back(body);
    Clip lift{"Lift", 1, false, false, {{0, ClipChannel::Position, {at(0, 0), at(1, 1)}}}};
    Clip up{"Up", 1, true, false, {{0, ClipChannel::Position, {at(0, 1)}}}};
    Clip down{"Down", 1, true, false, {{0, ClipChannel::Position, {at(0, 0)}}}};
    def->clips = {lift, up, down};
    GameObject* go = scene.create("figure");
    scene.beginBatch();
    model = go->add<ModelRenderer>();
    model->setModel(def);
    anim = go->add<Animator>();
    anim->useClips(*def);
    scene.endBatch();
  }
  float height() const { return model->pose[0].position.y; }
};

TEST_F(AnimatedModel, StatesPoseThePartsAtTheirPlaybackSpeed) {
  anim->blendSeconds = 0;
  anim->play("Lift");
  anim->setSpeed(2);
  scene.step(0.25f);  // half the clip at twice the speed
  EXPECT_NEAR(height(), 0.5f, 1e-4);
  scene.step(0.5f);
  EXPECT_NEAR(height(), 1, 1e-4);  // played once: held at the end
  EXPECT_EQ(anim->normalizedTime(), 1);
}

TEST_F(AnimatedModel, ANewStateBlendsFromThePoseItFinds) {
  anim->blendSeconds = 0.2f;
  anim->play("Up");
  scene.step(0.1f);
  EXPECT_NEAR(height(), 1, 1e-4);  // the first state has nothing to blend from
  anim->play("Down");
  scene.step(0.1f);
  EXPECT_NEAR(height(), 0.5f, 1e-4);
  scene.step(0.1f);
  EXPECT_NEAR(height(), 0, 1e-4);
  anim->play("Lift");  // unknown names and the history behave as before
  EXPECT_EQ(anim->history().size(), 3u);
}

}  // namespace
}  // namespace engine
