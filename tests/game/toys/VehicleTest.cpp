// The stunt car on small courses built by the stunt layout: the pointer held and let go, Bullet
// stepping the car, its roof landing, the respawn rays, the distance bar and the gems.
#include <cmath>

#include "ToysFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/toys/LevelProgressUI.h"
#include "game/toys/StuntTrap.h"
#include "game/toys/TouchHoldAccelerate.h"

namespace game::test {
namespace {

using engine::Quat;
using engine::Vec3;
using Kind = StuntTrap::TrapType;

ToysData::Ground flat(float x, float length, float y = 0) { return {x, y, length, 0}; }
ToysData::Trap trapAt(Kind kind, float x, float y = 0) {
  ToysData::Trap t;
  t.kind = kind;
  t.x = x;
  t.y = y;
  return t;
}

class Vehicle : public ToysFixture {
 protected:
  // A course of the given ground and traps, with no gems, the car at `start`.
  void course(Vec3 start, std::vector<ToysData::Ground> ground, std::vector<ToysData::Trap> traps = {}) {
    data = shippedToys().stunt;
    data.start = start;
    data.ground = std::move(ground);
    data.traps = std::move(traps);
    data.gems.clear();
    data.endLine = 400;
    load([this](engine::Scene& s) { w = layout::buildStunt(s, data, shippedModels()); });
  }
  TouchHoldAccelerate& car() { return *w.car; }
  engine::Rigidbody& body() { return *w.car->gameObject().get<engine::Rigidbody>(); }
  Vec3 pos() { return w.car->transform().position(); }
  void hold() { input().pointerDown(0, {540, 900}); }
  void release() { input().pointerUp(0, {540, 900}); }
  // The car upside down at `at`, dropped.
  void dropUpsideDown(Vec3 at) {
    w.car->transform().setPosition(at);
    w.car->transform().setRotation(Quat::angleAxis(90, Vec3::up()) * Quat::angleAxis(180, Vec3::forward()));
  }

  ToysData::Stunt data;
  layout::StuntWorld w;
};

TEST_F(Vehicle, HoldingDrivesOnTheGroundFlipsBackwardsInTheAirAndLettingGoRightsItSlowly) {
  course({0, 1, 0}, {flat(0, 200)});
  ASSERT_TRUE(until([&] { return car().isGrounded; }, 2));
  hold();
  h.wait(0.5f);
  EXPECT_GT(body().velocity().x, 5) << "forward along +x";
  release();
  h.frames(2);

  // In the air, high above everything: holding spins the nose up (about +z for a car facing +x).
  course({0, 200, 0}, {flat(0, 20)});
  car().isGrounded = false;
  h.wait(0.3f);
  EXPECT_NEAR(body().angularVelocity().z, 0, 1e-4f) << "right after a respawn, no air torque";
  hold();
  h.wait(0.3f);
  const float spin = body().angularVelocity().z;
  EXPECT_GT(spin, 0.5f);
  release();
  // Airborne and released (once it has touched down it is no longer respawning): the torque turns
  // against the spin and a small push backwards.
  body().stop();
  car().OnCollisionExit({});
  car().OnCollisionEnter({});
  car().OnCollisionExit({});
  h.wait(0.3f);
  EXPECT_LT(body().angularVelocity().z, 0);
  EXPECT_LT(body().velocity().x, 0);
}

TEST_F(Vehicle, ARoofLandingRespawnsTheCarUnlessItLandsOnADomino) {
  struct Case {
    bool onDomino;
    bool respawns;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.onDomino ? "domino" : "road");
    // The domino held up high, lying on its side, so the roof meets it and nothing else.
    course({0, 1, 0}, {flat(0, 60)}, {trapAt(Kind::Domino, 20, 3)});
    h.wait(0.5f);
    // A domino lies on its side under the roof, or bare road.
    const float x = 10;
    if (c.onDomino) w.traps[0]->transform().setRotation(Quat::angleAxis(90, Vec3::forward()));
    dropUpsideDown({c.onDomino ? 18.5f : x, c.onDomino ? 6.f : 3.f, 0});
    h.wait(1.5f);
    const bool upright = dot(car().transform().up(), Vec3::up()) > 0.9f;
    EXPECT_EQ(upright, c.respawns);
    if (c.respawns) {
      EXPECT_NEAR(car().failurePosition().x, x, 0.1f);
      EXPECT_LT(pos().x, x) << "behind where it failed";
    }
  }
}

TEST_F(Vehicle, TheRespawnSearchesBackFiveUnitsAtATimeSkippingTrapsAndKeepsTheStartsDepth) {
  struct Case {
    const char* what;
    std::vector<ToysData::Ground> ground;
    std::vector<ToysData::Trap> traps;
    float failX;
    Vec3 want;  // the car's place after the respawn
  };
  // The start stands off z = 0, at depth 2: the car comes back at depth 2, not 4.
  const Case cases[] = {
      {"a trap at 95 is skipped, nothing at 90 to 75, ground at 70",
       {flat(-5, 4), flat(70, 4, 1)},
       {trapAt(Kind::None, 95)},
       100,
       {70, 6, 2}},
      {"the first ray finds ground", {flat(-5, 4), flat(94, 4)}, {}, 100, {94, 5, 2}},
      {"no ground within fifty units: back at the start", {flat(-5, 4)}, {}, 100, {-5, 3, 2}},
      {"a failure a unit past the start", {flat(-5, 4)}, {}, -4, {-5, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    course({-5, 3, 2}, c.ground, c.traps);
    // It fails by falling below the dead height at the failure point.
    car().transform().setPosition({c.failX, data.deadHeight - 1, 2});
    h.frames(1);
    EXPECT_TRUE(approx(pos(), c.want, 0.05f)) << pos().x << " " << pos().y << " " << pos().z;
    EXPECT_TRUE(car().respawning());
    EXPECT_TRUE(approx(car().transform().forward(), {1, 0, 0}, 1e-4f));
  }
}

TEST_F(Vehicle, TheBarShowsSquaredDistanceCoveredAndHoldsPastTheEndLine) {
  course({0, 1, 0}, {flat(0, 300)});
  data.endLine = 100;
  load([this](engine::Scene& s) { w = layout::buildStunt(s, data, shippedModels()); });
  // The car carried along the course by hand: fill = 1 − (left ÷ full)².
  const struct {
    float x, fill;
  } cases[] = {{0, 0}, {50, 0.75f}, {75, 0.9375f}, {100, 1}, {130, 1}};
  body().setKinematic(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    car().transform().setPosition({c.x, 1, 0});
    h.frames(1);
    EXPECT_NEAR(w.progress->uiFillImage->fillAmount(), c.fill, 1e-3f);
  }
  EXPECT_TRUE(w.endPanel->activeSelf()) << "past the end line";
}

}  // namespace
}  // namespace game::test
