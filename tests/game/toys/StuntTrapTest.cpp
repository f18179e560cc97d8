// The traps' motions, stepped by the harness at the frame rates a phone gives.
#include <cmath>

#include "ToysFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/toys/StuntTrap.h"
#include "game/toys/TouchHoldAccelerate.h"

namespace game::test {
namespace {

using engine::Quat;
using engine::Vec3;
using Kind = StuntTrap::TrapType;

class Traps : public ToysFixture {
 protected:
  // A lone trap (with or without the car somewhere far off), set off at once.
  StuntTrap* build(Kind kind, float speed, float angle, float interval, Vec3 slide = {}, bool withCar = true) {
    load([=, this](engine::Scene& s) {
      if (withCar) {
        engine::GameObject* car = s.create("DummyCar");
        car->transform().setPosition({-50, 0, 0});
        car->add<TouchHoldAccelerate>()->deadHeight = -5;
      }
      engine::GameObject* go = s.create("Trap");
      go->transform().setPosition({0, 2, 0});
      trap = go->add<StuntTrap>();
      trap->trapType = kind;
      trap->speed = speed;
      trap->angle = angle;
      trap->interval = interval;
      trap->slideOffset = slide;
    });
    trap->trapActivation = true;
    return trap;
  }
  // The trap's turn about its own z, in degrees from 0 to 360.
  float turn() const {
    const Quat q = trap->transform().rotation();
    return std::fmod(2 * std::atan2(q.z, q.w) * engine::kRadToDeg + 720.f, 360.f);
  }
  StuntTrap* trap = nullptr;
};

TEST_F(Traps, ASwitchTurnsOnceToItsAngleAndStaysThere) {
  build(Kind::Switch, 5, 90, 1);
  ASSERT_TRUE(until([&] { return !trap->trapActivation; }, 5));
  EXPECT_NEAR(turn(), 90, 0.2f);
  trap->trapActivation = true;
  h.wait(1);
  EXPECT_NEAR(turn(), 90, 0.2f);
  EXPECT_FALSE(trap->trapActivation);
}

TEST_F(Traps, ARevolvingTrapGoesItsAngleRestsThenGoesOnRoundTheSameWayAtAnyFrameRate) {
  // 90 degrees a second: at 7 frames a second a step is 12.9 degrees, far wider than the stop's window.
  for (float fps : {60.f, 30.f, 7.f}) {
    SCOPED_TRACE(fps);
    build(Kind::Revolving, 90, 90, 1);
    const float dt = 1 / fps;
    stepAt(dt, 1.2f);  // 1 s to the stop, then resting
    EXPECT_NEAR(turn(), 90, 0.01f);
    stepAt(dt, 0.4f);
    EXPECT_NEAR(turn(), 90, 0.01f) << "still resting";
    // Then on the same way round: 270 degrees more, through 180, back to the start.
    float last = turn();
    bool passedHalf = false;
    for (int i = 0; i < static_cast<int>(3.6f * fps); ++i) {
      scene().step(dt);
      const float now = turn();
      if (now > 170 && now < 280) passedHalf = true;
      if (now < 1e-3f || now > 359.99f) break;
      EXPECT_GE(now + 1e-3f, last) << "it never turns back";
      last = now;
    }
    EXPECT_TRUE(passedHalf);
    stepAt(dt, 0.2f);
    EXPECT_LT(StuntTrap::angleBetween(trap->transform().rotation(), Quat::identity()), 0.01f);
  }
}

TEST_F(Traps, ASlideRestsItsIntervalAtEachEndAndNeverStops) {
  build(Kind::Slide, 4, 0, 1, {0, 0, 3});
  auto z = [&] { return trap->transform().position().z; };
  for (float end : {3.f, 0.f, 3.f}) {
    SCOPED_TRACE(end);
    ASSERT_TRUE(until([&] { return std::fabs(z() - end) < 0.2f; }, 3));
    const float arrived = static_cast<float>(scene().time());
    ASSERT_TRUE(until([&] { return std::fabs(z() - end) >= 0.2f; }, 3));
    EXPECT_NEAR(static_cast<float>(scene().time()) - arrived, 1, 0.1f);
  }
}

TEST_F(Traps, AFallDropsTheSameAtAnyFrameRateAndGoesAtTheCarsDeadHeight) {
  // 0.05 a tick for 60 ticks a second: 3 units in one second at any frame rate.
  for (float fps : {60.f, 30.f, 20.f}) {
    SCOPED_TRACE(fps);
    build(Kind::Fall, 1, 0, 1);
    trap->curve.keys = {{0, 0.05f}, {1, 0.05f}};
    stepAt(1 / fps, 1);
    EXPECT_NEAR(trap->transform().position().y, 2 - 3.f, 1e-3f);
    // It goes once it sinks to −5, the car's dead height: 7 units, 140 ticks.
    stepAt(1 / fps, 1.4f);
    EXPECT_EQ(scene().find("Trap"), nullptr);
  }
}

TEST_F(Traps, WithoutTheCarTrapsThatReadItsDeadHeightKeepGoingUnharmed) {
  for (Kind kind : {Kind::Fall, Kind::Domino}) {
    build(kind, 1, 0, 1, {}, false);
    trap->curve.keys = {{0, 0.05f}};
    if (kind == Kind::Domino) {
      auto* body = trap->gameObject().add<engine::Rigidbody>();
      trap->gameObject().add<engine::BoxCollider>();
      body->setKinematic(false);
    }
    h.wait(3);
    EXPECT_EQ(trap->tha, nullptr);
    EXPECT_FALSE(trap->gameObject().isDestroyed());
    EXPECT_LT(trap->transform().position().y, -5.f) << "it still falls";
  }
}

TEST_F(Traps, FanSwingAndNoneMoveAsTheirKindsSay) {
  build(Kind::Fan, 90, 0, 1);
  h.wait(1);
  EXPECT_NEAR(turn(), 90, 0.5f);
  build(Kind::Swing, 4, 60, 0.2f);
  ASSERT_TRUE(until([&] { return std::fabs(turn() - 60) < 0.2f; }, 4));
  ASSERT_TRUE(until([&] { return turn() < 0.2f || turn() > 359.8f; }, 4)) << "and back";
  build(Kind::None, 90, 60, 1);
  h.wait(1);
  EXPECT_EQ(trap->transform().rotation(), Quat::identity());
  EXPECT_EQ(trap->transform().position(), (Vec3{0, 2, 0}));
  build(static_cast<Kind>(9), 1, 0, 1);
  h.frames(1);
  EXPECT_TRUE(engine::log().contains("Unrecognized Option"));
}

}  // namespace
}  // namespace game::test
