// The arena hero, the manager and the camera, played through the harness with keys and the pointer.
#include <cmath>

#include "ArenaFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/arena/FT_Cam.h"
#include "game/arena/TouchStick.h"

namespace game::test {
namespace {

using engine::Vec3;

class ArenaHero : public ArenaFixture {
 protected:
  // Enemies far away, facing away from the hero, so nothing disturbs him.
  void SetUp() override {
    load(openArena({0, 0, -15}, {enemyAt(0, 18, 0, FNPC_WeaponType::KNIFE, FNPC_EnemyState::IDLE_STATIC)}));
  }
};

TEST_F(ArenaHero, TheAxesSetTheVelocityAndTurnTheBodyAtRightAnglesToIt) {
  struct Case {
    const char* key;  // none for no input
    float h, v;       // the axis each key drives to its end
  };
  const Case cases[] = {{nullptr, 0, 0}, {"w", 0, 1}, {"s", 0, -1}, {"d", 1, 0}, {"a", -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key ? c.key : "no input");
    ArenaData d = data;
    d.heroStart = {0, 0, 0};  // room to walk every way
    load(d);
    if (c.key) input().keyDown(c.key);
    h.wait(0.5f);  // the smoothed axis reaches its end after 1/3 s
    const Vec3 before = heroPos();
    h.frames(30);
    auto* body = hero().gameObject().get<engine::Rigidbody>();
    const Vec3 want{c.v * 10, 0, -c.h * 10};
    EXPECT_TRUE(approx(body->velocity(), want, 1e-3f)) << body->velocity().x << " " << body->velocity().z;
    EXPECT_TRUE(approx(heroPos() - before, want * 0.5f, 0.05f));
    // The turn is atan2(h, v): its forward is (sin, 0, cos) of that angle.
    const float turn = std::atan2(c.h, c.v);
    EXPECT_TRUE(approx(hero().transform().forward(), {std::sin(turn), 0, std::cos(turn)}, 1e-3f));
    if (c.key) input().keyUp(c.key);
  }
}

TEST_F(ArenaHero, TheAimMarkerLiesUnderThePointerAndTheTurretFacesIt) {
  const Vec3 points[] = {{0, 0, -10}, {-7, 0, -20}, {9, 0, -3}, {3, 0, -15.5f}};
  for (int fps : {60, 30}) {
    for (Vec3 p : points) {
      pointAt(p);
      h.scene().step(1.f / static_cast<float>(fps));
      const Vec3 marker = hero().mousePointer->transform().position();
      EXPECT_NEAR(marker.x, p.x, 2e-3f) << fps << " fps";
      EXPECT_NEAR(marker.z, p.z, 2e-3f);
      EXPECT_FLOAT_EQ(marker.y, heroPos().y);
      const Vec3 toMarker = Vec3{marker.x - heroPos().x, 0, marker.z - heroPos().z}.normalized();
      EXPECT_NEAR(dot(hero().turretTr->transform().forward(), toMarker), 1, 1e-4f);
    }
  }
}

TEST_F(ArenaHero, APressFiresOnceAndOnlyAfterTheShortDelay) {
  using T = FT_Projectile::CollisionTarget;
  pointAt({0, 0, 10});
  h.wait(0.2f);
  auto press = [&] {
    input().pointerDown(0, screenOf({0, 0, 10}));
    h.frames(1);
    input().pointerUp(0, screenOf({0, 0, 10}));
    h.frames(1);
  };
  press();
  EXPECT_EQ(shots(T::ENEMIES), 1u);
  h.frames(1);
  press();  // 0.05 s after the first: too soon
  EXPECT_EQ(shots(T::ENEMIES), 1u);
  h.frames(4);  // more than 0.1 s after the first shot
  press();
  EXPECT_EQ(shots(T::ENEMIES), 2u);
  // Holding the button does not repeat.
  input().pointerDown(0, screenOf({0, 0, 10}));
  h.wait(0.5f);
  input().pointerUp(0, screenOf({0, 0, 10}));
  EXPECT_LE(shots(T::ENEMIES), 3u);
}

TEST_F(ArenaHero, TheBarShrinksByAShareAHitAndTheLastHitKills) {
  SetUp();
  ArenaData d = data;
  d.playerHealth = 3;
  load(d);
  engine::Transform& bar = *hero().healthBar->transform().find("image");
  const float want[] = {2.f / 3, 1.f / 3};
  EXPECT_FLOAT_EQ(bar.localScale().x, 1);
  for (float v : want) {
    hero().HitDamage();
    EXPECT_NEAR(bar.localScale().x, v, 1e-5f);
    EXPECT_FALSE(w.manager->gameOver);
  }
  hero().HitDamage();
  EXPECT_FLOAT_EQ(bar.localScale().x, 0);
  EXPECT_EQ(hero().playerLife, 1);  // the killing hit is not counted off
  EXPECT_TRUE(w.manager->gameOver);
  EXPECT_TRUE(shown(w.manager->restartMessage));
  EXPECT_EQ(w.manager->restartMessage->transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_FALSE(hero().enabled());
  EXPECT_TRUE(hero().gameObject().get<engine::Rigidbody>()->isKinematic());
  EXPECT_FALSE(hero().gameObject().get<engine::Collider>()->enabled());
}

TEST_F(ArenaHero, RReloadsTheArenaOnlyAfterTheHerosDeath) {
  const uint64_t loads = scene().loadCount();
  hold("r", 1);
  EXPECT_EQ(scene().loadCount(), loads);
  hero().DamagePlayer();
  hold("r", 1);
  EXPECT_EQ(scene().loadCount(), loads + 1);
  EXPECT_FALSE(w.manager->gameOver);
  EXPECT_TRUE(hero().enabled());
  EXPECT_FALSE(shown(w.manager->restartMessage));
}

TEST_F(ArenaHero, TheManagerCountsDownToTheEndPanelAndShowsTheSelectedWeapon) {
  FT_Manager& m = *w.manager;
  EXPECT_EQ(m.enemyCount, 1);
  EXPECT_TRUE(shown(m.gunSelector));  // the hero takes the pistol at start
  EXPECT_FALSE(shown(m.knifeSelector));
  FT_Manager::SelectWeapon(FPlayerWeaponType::NULL_);
  EXPECT_TRUE(shown(m.gunSelector));
  EXPECT_FALSE(shown(m.knifeSelector));
  FT_Manager::SelectWeapon(FPlayerWeaponType::KNIFE);
  EXPECT_FALSE(shown(m.gunSelector));
  EXPECT_TRUE(shown(m.knifeSelector));

  FT_Manager::RemoveEnemy();
  EXPECT_EQ(m.enemyCount, 0);
  EXPECT_TRUE(shown(m.endSection));
  m.endSection->setActive(false);
  FT_Manager::RemoveEnemy();  // below zero shows it again
  EXPECT_EQ(m.enemyCount, -1);
  EXPECT_TRUE(shown(m.endSection));
  FT_Manager::AddScore(3);
  FT_Manager::AddScore(2);
  EXPECT_EQ(m.scoreText->text(), "5");
}

TEST_F(ArenaHero, TheCameraSettlesAtTwentyOffsetsAboveAMotionlessTargetAtEitherFrameRate) {
  for (int fps : {60, 30}) {
    ArenaData d = data;
    d.cameraOffset = {0, 1, 0};
    d.heroStart = {0, 0, 0};
    load(d);
    engine::Transform& cam = w.cam->targetCamera->transform();
    cam.setPosition({4, 3, -6});
    for (int i = 0; i < 10 * fps; ++i) h.scene().step(1.f / static_cast<float>(fps));
    EXPECT_TRUE(approx(cam.position(), {0, 20, 0}, 1e-3f)) << fps << " fps: " << cam.position().y;
  }
}

TEST_F(ArenaHero, BlendingStepsOnTheFixedTickSoThirtyFramesASecondFollowsLikeSixty) {
  Vec3 after[2];
  for (int k = 0; k < 2; ++k) {
    const int fps = k == 0 ? 60 : 30;
    SetUp();
    w.cam->targetCamera->transform().setPosition({6, 30, -2});
    for (int i = 0; i < fps / 2; ++i) h.scene().step(1.f / static_cast<float>(fps));
    after[k] = w.cam->targetCamera->transform().position();
  }
  // 30 ticks of c += (t - c) × 0.05 + offset, from (6, 30, -2) toward the hero at (0, 0, -15).
  Vec3 c{6, 30, -2};
  for (int i = 0; i < 30; ++i) c = c + (Vec3{0, 0, -15} - c) * 0.05f + data.cameraOffset;
  EXPECT_TRUE(approx(after[0], c, 1e-3f));
  EXPECT_TRUE(approx(after[1], c, 1e-3f));
}

TEST_F(ArenaHero, LeftShiftFollowsTheZoomTargetWhileHeldAndSwitchesBackOnceOnRelease) {
  FT_Cam& cam = *w.cam;
  engine::GameObject* normal = &hero().gameObject();
  EXPECT_EQ(cam.currentTrackedObject, normal);
  input().keyDown("left shift");
  h.frames(1);
  EXPECT_EQ(cam.currentTrackedObject, cam.trackedObjectZoom);
  h.frames(20);
  EXPECT_EQ(cam.currentTrackedObject, cam.trackedObjectZoom);
  input().keyUp("left shift");
  h.frames(1);
  EXPECT_EQ(cam.currentTrackedObject, normal);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

class ArenaTouch : public ArenaFixture {
 protected:
  void SetUp() override {
    layout::ArenaOptions options;
    options.touchScreen = true;
    load(openArena({0, 0, 0}, {enemyAt(0, 18, 0, FNPC_WeaponType::KNIFE, FNPC_EnemyState::IDLE_STATIC)}), options);
  }
  // The stick's centre on the screen (the canvas is the screen's own size here).
  engine::Vec2 stickCentre() {
    engine::GameObject& go = w.stick->gameObject();
    return go.getInParent<engine::Canvas>()->canvasToScreen(engine::RectTransform::of(go).rect().center());
  }
};

TEST_F(ArenaTouch, AFingerOnTheStickSteersAndATapElsewhereFiresWhereItLands) {
  ASSERT_NE(w.stick, nullptr);
  const engine::Vec2 c = stickCentre();
  input().touchBegin(1, c);
  h.frames(1);
  input().touchMove(1, c + engine::Vec2{w.stick->radius * 2, 0});  // past the rim: full right
  h.frames(10);
  EXPECT_TRUE(approx(hero().gameObject().get<engine::Rigidbody>()->velocity(), {0, 0, -10}, 1e-3f));
  input().touchEnd(1, c);
  h.wait(3);  // the camera settles over the hero
  EXPECT_TRUE(approx(hero().gameObject().get<engine::Rigidbody>()->velocity(), {}, 1e-3f));

  const engine::Vec2 tap = screenOf(heroPos() + Vec3{8, 0, 3});
  input().touchBegin(2, tap);
  h.frames(1);
  input().touchEnd(2, tap);
  h.frames(1);
  EXPECT_EQ(shots(FT_Projectile::CollisionTarget::ENEMIES), 1u);
  // Once the shot's shake has settled, the marker lies under the finger's point.
  h.wait(2);
  const engine::Vec2 marker = screenOf(hero().mousePointer->transform().position());
  EXPECT_NEAR(marker.x, tap.x, 0.5f);
  EXPECT_NEAR(marker.y, tap.y, 0.5f);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(ArenaHero, HoldingLeftShiftLooksAheadAndSettlesHalfwayToThePointer) {
  engine::Transform& cam = w.cam->targetCamera->transform();
  // A pointer a quarter of the screen right of the centre, held there.
  input().pointerMove({1080 * 0.75f, 1920 * 0.5f});
  h.wait(3);
  const Vec3 still = cam.position();
  input().keyDown("left shift");
  h.wait(10);
  // Settled: the camera stands over the point halfway from the hero to the marker, and the marker is
  // as far right of the hero as the screen's quarter at the floor (it does not run off the floor).
  const Vec3 settled = cam.position();
  h.wait(1);
  EXPECT_TRUE(approx(cam.position(), settled, 1e-3f)) << "it keeps moving";
  const Vec3 marker = hero().mousePointer->transform().position();
  const Vec3 mid = (heroPos() + marker) * 0.5f;
  EXPECT_NEAR(settled.x, mid.x, 1e-2f);
  EXPECT_NEAR(settled.z, mid.z, 1e-2f);
  EXPECT_NEAR(settled.y, still.y, 1e-3f);
  EXPECT_GT(distance(settled, still), 1.f);
}

}  // namespace
}  // namespace game::test
