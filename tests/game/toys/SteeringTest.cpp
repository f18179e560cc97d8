// The steering car on its course: the keys steer, skid marks past the drift angle, the speed cap and
// its readout, the goal, the roof landing and the wheelie's pivot.
#include <cmath>

#include "ToysFixture.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/toys/SimpleSteering.h"

namespace game::test {
namespace {

using engine::Quat;
using engine::Vec3;

class Steering : public ToysFixture {
 protected:
  void build(ToysData::Steering d) {
    data = d;
    load([this](engine::Scene& s) { w = layout::buildSteering(s, data, shippedModels()); });
  }
  SimpleSteering& car() { return *w.car; }
  ToysData::Steering data;
  layout::SteeringWorld w;
};

TEST_F(Steering, SkidMarksAreLaidOnlyPastTheDriftAngle) {
  struct Case {
    float driftAngle;
    const char* key;
    size_t skids;
  };
  // Full lock is 10 degrees; at steering speed 1 the turn rate is 10 a second.
  for (Case c : {Case{45, "d", 0}, Case{5, "d", 2}, Case{5, nullptr, 0}}) {
    SCOPED_TRACE(c.driftAngle);
    ToysData::Steering d = shippedToys().steering;
    d.steeringAngle = 10;
    d.steeringSpeed = 1;
    d.driftAngle = c.driftAngle;
    build(d);
    h.wait(0.5f);  // on the road
    if (c.key) input().keyDown(c.key);
    h.wait(1);
    EXPECT_EQ(car().skids.size(), c.skids);
    if (c.key) input().keyUp(c.key);
    // Letting go straightens the wheel: the marks stay on the road, no longer on the car.
    h.wait(1);
    EXPECT_TRUE(car().skids.empty());
  }
}

TEST_F(Steering, TheCapHoldsWhileTheForcePushesAndTheReadoutShowsIt) {
  ToysData::Steering d = shippedToys().steering;
  d.power = 60;
  d.limitVelocity = 8;
  d.goal = 230;
  build(d);
  // Each physics step the car reads its speed at the cap; the push of that step comes on top
  // (power × step ÷ mass) until the next one.
  h.wait(3);
  for (int i = 0; i < 30; ++i) {
    h.frames(6);
    EXPECT_EQ(car().speedometer->text(), "008.00");
    EXPECT_NEAR(car().rb->velocity().length(), 8 + 60 * 0.02f, 0.05f);
  }
}

TEST_F(Steering, AtTheGoalTheConfettiStartsAndTheCarCoastsToAStop) {
  ToysData::Steering d = shippedToys().steering;
  d.goal = 30;
  build(d);
  auto* fx = w.goal->transform().child(0)->gameObject().get<engine::ParticleEffect>();
  ASSERT_FALSE(fx->isPlaying());
  ASSERT_TRUE(until([&] { return car().power == 0; }, 10));
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_GT(car().transform().position().x, 28);
  ASSERT_TRUE(until([&] { return w.endPanel->activeSelf(); }, 10));
  EXPECT_LT(car().rb->velocity().length(), 0.5f);
}

TEST_F(Steering, ARoofLandingLiftsTheCarAndTurnsItBackAlongTheCourse) {
  build(shippedToys().steering);
  h.wait(0.5f);
  car().transform().setPosition({20, 3, 2});
  car().transform().setRotation(Quat::angleAxis(180, Vec3::forward()));
  // Thrown up and over: off the road, so it does not steer from where it was.
  car().isGround = false;
  car().rb->stop();
  ASSERT_TRUE(until([&] { return car().respawn; }, 2));
  EXPECT_GT(car().transform().position().y, 4);
  EXPECT_TRUE(approx(car().transform().forward(), {1, 0, 0}, 1e-3f));
}

TEST_F(Steering, TheWheelieTurnsOneDegreeAboutThePointJustBehindTheCar) {
  build(shippedToys().steering);
  car().rb->setKinematic(true);
  const Vec3 pivot = car().transform().position() - car().transform().forward() * SimpleSteering::kWheelieBack;
  const Quat before = car().transform().rotation();
  car().Wheelie();
  const Vec3 afterPivot = car().transform().position() - car().transform().forward() * SimpleSteering::kWheelieBack;
  // The pivot, carried with the car, stays where it was; the turn is one degree about world z.
  EXPECT_TRUE(approx(afterPivot, pivot, 1e-4f));
  EXPECT_NEAR(engine::Quat::angle(before, car().transform().rotation()), 1, 1e-2f);
  EXPECT_TRUE(approx(car().transform().rotation() * Vec3::forward(), Quat::angleAxis(1, Vec3::forward()) * (before * Vec3::forward()), 1e-5f));
}

}  // namespace
}  // namespace game::test
