/*
 * Runs particle effects from an EffectDef and checks the particles themselves: where they start,
 * how they fly, how long they live and how many there are. A test fills def, calls start, then
 * steps the scene at 0.05 s and reads the effect's particle list. One test follows a single burst
 * to its end, the other a looping stream that must stay within the memory reserved for it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"

namespace engine {
namespace {

constexpr float kFrame = 0.05f;

struct Particles : ::testing::Test {
  Scene scene;
  EffectDef def;
  GameObject* go = nullptr;
  ParticleEffect* fx = nullptr;
  // Fill def before calling this: the effect gets its own copy, so later changes to def do not
  // reach it. The object is placed first because the burst leaves from its position as soon as the
  // batch closes.
  void start() {
    go = scene.create("fx");
    go->transform().setPosition({1, 2, 3});
    scene.beginBatch();
    fx = go->add<ParticleEffect>();
    fx->setEffect(std::make_shared<EffectDef>(def));
    scene.endBatch();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.step(kFrame);
  }
};

TEST_F(Particles, ABurstFliesWithinItsConeFallsAndEndsWithItsLastParticle) {
  def.burst = 40;
  def.spread = 30;
  def.speed = {4, 4};
  def.lifetime = {0.5f, 0.5f};
  def.duration = 0.1f;
  def.gravity = 10;
  start();
  fx->destroyOnEnd = true;
  ASSERT_EQ(fx->particles().size(), 40u);
  for (const auto& p : fx->particles()) {
    EXPECT_TRUE(approx(p.position, {1, 2, 3}));
    EXPECT_NEAR(p.velocity.length(), 4, 1e-3);
    // The y part of the velocity over the speed of 4 is the cosine of the angle from straight up,
    // so 30° allows no less than 0.866.
    EXPECT_GE(p.velocity.y / 4, std::cos(30 * kDegToRad) - 1e-4);  // within 30° of up
  }
  frames(4);  // 0.2 s: rising at 4 m/s against 10 m/s²: about 0.8 − 0.2 = 0.6 m up, a little off axis
  // The emitter stands at y = 2, so a particle going straight up is near 2.6 and one at the cone's
  // edge near 2.49. The bounds leave room for the error of stepping.
  for (const auto& p : fx->particles()) {
    EXPECT_GT(p.position.y, 2.4f);
    EXPECT_LT(p.position.y, 2.9f);
  }
  Ref<GameObject> ref = go;
  frames(6);  // 0.5 s: every particle has lived out its life; the effect waited for them
  EXPECT_TRUE(fx->particles().empty());
  frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(Particles, AStreamStaysInItsPoolAndColoursFollowLife) {
  def.burst = 0;
  def.rate = 200;
  def.loop = true;
  def.lifetime = {0.2f, 0.3f};
  def.colors = {{1, 0, 0, 1}, {0, 0, 1, 0}};
  start();
  // Taken right after the start; a different capacity at the end would mean the list had been
  // reallocated while streaming.
  const size_t pool = fx->particles().capacity();
  EXPECT_GE(pool, static_cast<size_t>(def.capacity()));
  size_t most = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    most = std::max(most, fx->particles().size());
  }
  EXPECT_GT(most, 30u);  // about 200/s × 0.25 s alive
  EXPECT_LE(most, pool);
  EXPECT_EQ(fx->particles().capacity(), pool);  // never grew
  // 200 per second over 60 frames of 0.05 s is 600, give or take the fraction carried at either
  // end.
  EXPECT_NEAR(static_cast<double>(fx->emittedCount()), 200 * 60 * kFrame, 2);
  // Halfway from opaque red to transparent blue, so red, blue and alpha each come to 0.5.
  Color mid = def.colorAt(0.5f);
  EXPECT_NEAR(mid.r, 0.5f, 1e-5);
  EXPECT_NEAR(mid.b, 0.5f, 1e-5);
  EXPECT_NEAR(mid.a, 0.5f, 1e-5);
  go->setActive(false);  // hidden: nothing left to draw
  EXPECT_TRUE(fx->particles().empty());
}

}  // namespace
}  // namespace engine
