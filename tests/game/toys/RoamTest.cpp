// The free roam: the eight-way walker relative to the camera, its turn behind a trailing camera at
// any frame rate, the drone, and the camera's swing on G and H.
#include <cmath>

#include "ToysFixture.h"
#include "engine/harness/UiDriver.h"
#include "game/toys/EightDirectionMovement.h"
#include "game/toys/FollowTarget.h"
#include "game/toys/Player.h"

namespace game::test {
namespace {

using engine::Quat;
using engine::Vec3;

class Roam : public ToysFixture {
 protected:
  void SetUp() override {
    ToysFixture::SetUp();
    data = shippedToys().freeRoam;
    load([this](engine::Scene& s) { w = layout::buildFreeRoam(s, data, shippedModels()); });
  }
  Vec3 walker() { return w.walker->transform().position(); }
  void press(const char* key) {
    input().keyDown(key);
    h.frames(1);
    input().keyUp(key);
  }
  // `v` turned by `deg` about the up axis, worked out by hand: +90 takes +z to +x.
  static Vec3 turned(Vec3 v, float deg) {
    const float a = deg * 3.14159265f / 180;
    return {v.x * std::cos(a) + v.z * std::sin(a), v.y, v.z * std::cos(a) - v.x * std::sin(a)};
  }
  ToysData::FreeRoam data;
  layout::FreeRoamWorld w;
};

TEST_F(Roam, TheWalkerGoesWhereTheKeysPointSeenFromTheCamera) {
  // The camera looks along +z (its offset is straight behind), so up walks +z and right walks +x.
  struct Case {
    const char* keys[2];
    Vec3 dir;
  };
  const float d = std::sqrt(0.5f);
  const Case cases[] = {{{"w", nullptr}, {0, 0, 1}}, {{"d", nullptr}, {1, 0, 0}}, {{"a", "s"}, {-d, 0, -d}},
                        {{"up", "right"}, {d, 0, d}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys[0]);
    SetUp();
    for (const char* k : c.keys)
      if (k) input().keyDown(k);
    h.wait(0.6f);  // the turn settles
    // The camera turns a little as it follows: the keys count from its heading at the time.
    const float camYaw = w.camera->transform().eulerAngles().y;
    const Vec3 before = walker();
    h.frames(6);
    const Vec3 moved = walker() - before;
    EXPECT_NEAR(moved.length(), data.velocity * 0.1f, 1e-3f);
    EXPECT_TRUE(approx(moved.normalized(), turned(c.dir, camYaw), 0.03f)) << moved.x << " " << moved.z;
    for (const char* k : c.keys)
      if (k) input().keyUp(k);
  }
}

TEST_F(Roam, BehindATrailingCameraTheSidewaysKeysTurnTheWalkerTheSameAtAnyFrameRate) {
  // 1.5 degrees a tick, 60 ticks a second: a quarter turn in a second.
  for (float fps : {60.f, 30.f}) {
    SCOPED_TRACE(fps);
    SetUp();
    w.camera->camRotation = true;
    input().keyDown("d");
    stepAt(1 / fps, 1);
    input().keyUp("d");
    EXPECT_NEAR(w.walker->transform().eulerAngles().y, 90, 2);
  }
}

TEST_F(Roam, GAndHSwingTheCameraFortyFiveDegreesAndASecondPressWaitsForTheSwing) {
  const Vec3 start = w.camera->offsetPos;
  struct Case {
    const char* what;
    std::vector<const char*> keys;  // pressed a frame apart
    float turn;
  };
  const Case cases[] = {{"G", {"g"}, 45}, {"H", {"h"}, -45}, {"G twice", {"g", "g"}, 45}, {"G then H", {"g", "h"}, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (const char* k : c.keys) press(k);
    EXPECT_TRUE(w.camera->smoothRotating);
    ASSERT_TRUE(until([&] { return !w.camera->smoothRotating; }, 5));
    EXPECT_TRUE(approx(w.camera->offsetPos, turned(start, c.turn), 1e-4f));
    // The camera settles at the walker plus the swung offset, looking at him.
    h.wait(3);
    EXPECT_TRUE(approx(w.camera->transform().position(), walker() + turned(start, c.turn), 0.05f));
  }
}

TEST_F(Roam, TheSwitchHandsTheKeysToTheDroneWhichSlidesAlongTheWorldsAxes) {
  ASSERT_FALSE(w.mover->enabled());
  const Vec3 walkerBefore = walker();
  engine::GameObject* drone = &w.mover->gameObject();
  const Vec3 before = drone->transform().position();
  engine::UiDriver ui(h);
  ASSERT_TRUE(ui.tap(*scene().find("Canvas/Hud/Switch")));
  h.frames(1);
  EXPECT_TRUE(w.mover->enabled());
  EXPECT_FALSE(w.walker->enabled());
  EXPECT_EQ(w.camera->target, drone);
  input().keyDown("d");
  h.wait(1);
  input().keyUp("d");
  EXPECT_GT(drone->transform().position().x - before.x, 5) << "10 a second once the axis has risen";
  EXPECT_EQ(walker(), walkerBefore);
}

}  // namespace
}  // namespace game::test
