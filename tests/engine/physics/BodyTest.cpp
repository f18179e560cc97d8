#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsFixture, ForceModesChangeVelocityAsTheirModeSays) {
  constexpr float dt = Scene::kFixedDeltaTime;
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one step from 10 units on a body of mass 2
  } cases[] = {
      {ForceMode::Force, 10.f / 2 * dt},
      {ForceMode::Acceleration, 10.f * dt},
      {ForceMode::Impulse, 10.f / 2},
      {ForceMode::VelocityChange, 10.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    scene.load([](Scene&) {});
    auto* rb = dynamicBox("b", {0, 0, 0})->get<Rigidbody>();
    rb->setMass(2);
    rb->setUseGravity(false);
    rb->addForce({10, 0, 0}, c.mode);
    EXPECT_EQ(rb->velocity().x, 0.f);  // forces wait for the step
    steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
    steps(1);  // gathered forces are spent
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);

    rb->addTorque({0, 3, 0}, ForceMode::VelocityChange);
    rb->addTorque({0, 50, 0}, ForceMode::Acceleration);
    steps(1);
    EXPECT_NEAR(rb->angularVelocity().y, 3 + 50 * dt, 1e-4f);
    rb->addTorque({0, 0, 1}, ForceMode::Force);
    steps(1);
    EXPECT_GT(rb->angularVelocity().z, 0.f);

    rb->addForce({0, 100, 0}, ForceMode::Impulse);
    rb->stop();
    steps(1);
    EXPECT_EQ(rb->velocity(), Vec3{});
    EXPECT_EQ(rb->angularVelocity(), Vec3{});
  }
}

TEST_F(PhysicsFixture, GravityCanBeSwitchedPerBodyAndForTheWorld) {
  auto* falls = dynamicBox("falls", {0, 0, 0})->get<Rigidbody>();
  auto* floats = dynamicBox("floats", {5, 0, 0})->get<Rigidbody>();
  floats->setUseGravity(false);
  steps(50);  // one second
  EXPECT_NEAR(falls->velocity().y, -9.81f, 0.05f);
  EXPECT_NEAR(falls->transform().position().y, -0.5f * 9.81f, 0.15f);
  EXPECT_EQ(floats->transform().position().y, 0.f);

  world().setGravity({0, 0, 0});
  falls->stop();
  float y = falls->transform().position().y;
  steps(20);
  EXPECT_EQ(falls->transform().position().y, y);

  floats->setUseGravity(true);
  world().setGravity({0, 5, 0});
  steps(50);
  EXPECT_NEAR(floats->velocity().y, 5.f, 0.05f);
  EXPECT_NEAR(falls->velocity().y, 5.f, 0.05f);  // asleep bodies hear of the change too
}

TEST_F(PhysicsFixture, KinematicMovePushesAndSwitchingBackMakesItFall) {
  GameObject* pusher = dynamicBox("pusher", {0, 0, 0});
  auto* kin = pusher->get<Rigidbody>();
  kin->setKinematic(true);
  GameObject* crate = dynamicBox("crate", {1.5f, 0, 0});
  crate->get<Rigidbody>()->setUseGravity(false);
  for (int i = 1; i <= 30; ++i) {
    kin->movePosition({0.05f * static_cast<float>(i), 0, 0});
    steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 1.5f, 1e-4f);  // the transform follows the moves
  EXPECT_EQ(pusher->transform().position().y, 0.f);            // no gravity while kinematic
  EXPECT_GT(crate->transform().position().x, 2.4f);            // pushed ahead, not passed through
  EXPECT_GT(crate->get<Rigidbody>()->velocity().x, 1.f);

  Quat turned = Quat::euler(0, 90, 0);
  kin->moveRotation(turned);
  steps(1);
  EXPECT_LT(Quat::angle(pusher->transform().rotation(), turned), 0.01f);

  kin->setKinematic(false);
  steps(25);
  EXPECT_LT(pusher->transform().position().y, -0.5f);

  // Back to kinematic: it holds still, forces and gravity leave it alone.
  kin->setKinematic(true);
  steps(1);
  float y = pusher->transform().position().y;
  kin->addForce({0, -100, 0}, ForceMode::VelocityChange);
  steps(10);
  EXPECT_EQ(pusher->transform().position().y, y);
}

// A bullet: a kinematic body whose only collider is a trigger. It reports the velocity of its moves,
// its trigger meets what it crosses, and once it gains a solid part it pushes instead of passing.
// Made in a batch (as a template makes it), it is kinematic before it joins and never gets an entry in
// Bullet's world until it gains that part; made piece by piece, it joins as a moving body first.
TEST_F(PhysicsFixture, AKinematicBodyCarryingOnlyATriggerMovesMeetsAndPushesOnceSolid) {
  for (bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "made in a batch" : "made piece by piece");
    scene.load([](Scene&) {});
    journal.clear();
    if (batch) scene.beginBatch();
    GameObject* bullet = trigger("bullet", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    auto* body = bullet->add<Rigidbody>();
    body->setKinematic(true);
    if (batch) scene.endBatch();
    record(bullet, "bullet");
    box("wall", {2, 0, 0});
    GameObject* crate = dynamicBox("crate", {4.5f, 0, 0});
    crate->get<Rigidbody>()->setUseGravity(false);
    auto flyTo = [&](int from, int to) {
      for (int i = from; i <= to; ++i) {
        body->movePosition({0.1f * static_cast<float>(i), 0, 0});
        steps(1);
      }
    };
    const float speed = 0.1f / Scene::kFixedDeltaTime;
    flyTo(1, 20);  // into the wall
    EXPECT_NEAR(body->velocity().x, speed, 1e-3f);
    EXPECT_NEAR(bullet->transform().position().x, 2.f, 1e-4f);
    EXPECT_EQ(count("bullet enter wall"), 1u);
    flyTo(21, 30);  // out of it
    EXPECT_EQ(count("bullet exit wall"), 1u);
    EXPECT_LT(crate->transform().position().x, 4.5f + 1e-3f);  // nothing solid has touched the crate

    // Its pose is the last step's until the next one, whatever its transform says meanwhile.
    bullet->transform().setPosition({3, 1, 0});
    EXPECT_NEAR(body->position().x, 3.f, 1e-4f);
    EXPECT_NEAR(body->position().y, 0.f, 1e-4f);
    body->moveRotation(Quat::euler(0, 90, 0));
    steps(1);
    EXPECT_NEAR(body->angularVelocity().y, 1.5708f / Scene::kFixedDeltaTime, 0.05f);
    EXPECT_NEAR(body->position().y, 1.f, 1e-4f);  // the hand-set transform was a teleport
    bullet->transform().setPosition({3, 0, 0});
    bullet->transform().setRotation(Quat::identity());

    bullet->add<SphereCollider>(0.5f);
    flyTo(31, 45);
    EXPECT_NEAR(body->velocity().x, speed, 1e-3f);
    EXPECT_GT(crate->transform().position().x, 5.f);  // pushed ahead, not passed through
    EXPECT_GT(crate->get<Rigidbody>()->velocity().x, 1.f);
  }
}

// A bullet switched to a moving body takes what it is given at once, before the step that files it.
TEST_F(PhysicsFixture, ABulletSwitchedToMovingKeepsTheVelocityGivenBeforeTheNextStep) {
  scene.beginBatch();
  GameObject* bullet = trigger("bullet", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
  auto* body = bullet->add<Rigidbody>();
  body->setKinematic(true);
  body->setUseGravity(false);
  scene.endBatch();
  steps(1);
  body->setKinematic(false);
  body->setVelocity({3, 0, 0});
  EXPECT_EQ(body->velocity(), (Vec3{3, 0, 0}));
  steps(10);
  EXPECT_NEAR(bullet->transform().position().x, 3 * 10 * Scene::kFixedDeltaTime, 1e-3f);
}

TEST_F(PhysicsFixture, TransformMovesOfAStaticColliderReachTheWorld) {
  GameObject* wall = box("wall", {0, 0, 0});
  steps(1);
  wall->transform().setPosition({10, 0, 0});
  EXPECT_EQ(world().overlapSphere({10, 0, 0}, 0.1f).size(), 0u);  // seen from the next step on
  steps(1);
  EXPECT_EQ(world().overlapSphere({10, 0, 0}, 0.1f).size(), 1u);
  EXPECT_EQ(world().overlapSphere({0, 0, 0}, 0.1f).size(), 0u);
}

TEST_F(PhysicsFixture, FrozenRotationKeepsABodyUpright) {
  box("ramp", {0, -0.5f, 0}, {20, 1, 20})->transform().setEulerAngles({0, 0, 30});
  auto* rb = dynamicBox("crate", {0, 2, 0})->get<Rigidbody>();
  rb->setConstraints(kFreezeRotation);
  steps(60);
  EXPECT_EQ(rb->angularVelocity(), Vec3{});
  EXPECT_TRUE(Quat::angle(rb->rotation(), Quat::identity()) < 1e-3f);
}

}  // namespace

namespace {

TEST_F(PhysicsFixture, ASleepingBodyFallsWhenItsSupportGoes) {
  GameObject* floor = box("floor", {0, -0.5f, 0}, {20, 1, 20});
  auto* rb = dynamicBox("crate", {0, 0.5f, 0})->get<Rigidbody>();
  steps(200);
  ASSERT_TRUE(rb->isSleeping());
  floor->setActive(false);
  steps(20);
  EXPECT_LT(rb->transform().position().y, 0.f);
}

}  // namespace

namespace {

TEST_F(PhysicsFixture, ABodySwitchedOffLeavesItsCollidersStandingAndResumesWhenOn) {
  GameObject* crate = dynamicBox("crate", {0, 10, 0});
  auto* rb = crate->get<Rigidbody>();
  steps(25);
  float y = crate->transform().position().y;
  EXPECT_LT(y, 9.f);
  rb->setEnabled(false);
  steps(25);
  EXPECT_EQ(crate->transform().position().y, y);
  auto hit = world().raycast({0, 20, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, crate->get<BoxCollider>());
  EXPECT_EQ(hit->rigidbody(), nullptr);
  rb->setEnabled(true);
  steps(1);
  EXPECT_LT(rb->velocity().y, -4.f);  // keeps the speed it had
  EXPECT_LT(crate->transform().position().y, y);
}

}  // namespace
