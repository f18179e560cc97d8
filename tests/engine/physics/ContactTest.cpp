#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsFixture, FallingBodyLandsWithBeginStayEndOnBothSides) {
  GameObject* floor = box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* crate = dynamicBox("crate", {0, 3, 0});
  record(floor, "F");
  Recorder* r = record(crate, "C");

  steps(150);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(count("C begin crate/floor"), 1u);
  EXPECT_EQ(count("F begin floor/crate"), 1u);
  EXPECT_GT(count("C stay crate/floor"), 10u);
  EXPECT_EQ(countPrefix("C end"), 0u);
  ASSERT_FALSE(r->collisions.empty());
  const Collision& landed = r->collisions.front();
  EXPECT_EQ(landed.own, crate->get<BoxCollider>());
  EXPECT_EQ(landed.other, floor->get<BoxCollider>());
  ASSERT_FALSE(landed.contacts.empty());
  EXPECT_GT(landed.contacts[0].normal.y, 0.9f);  // pushes the crate up, away from the floor
  EXPECT_LT(landed.relativeVelocity.y, -1.f);    // it was falling onto a still floor

  crate->transform().setPosition({0, 10, 0});  // moved by hand: a teleport
  steps(2);
  EXPECT_EQ(count("C end crate/floor"), 1u);
  EXPECT_EQ(count("F end floor/crate"), 1u);
}

// The same pass through a trigger, whatever moves the passing object, solid or a trigger itself.
TEST_F(PhysicsFixture, TriggerEnterAndExitOnceAsAnObjectPasses) {
  enum class Mover { Transform, Kinematic, Velocity };
  struct Case {
    Mover how;
    bool ballIsTrigger;
  } cases[] = {{Mover::Transform, false}, {Mover::Transform, true}, {Mover::Kinematic, false},
               {Mover::Velocity, false}, {Mover::Velocity, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.how) * 10 + c.ballIsTrigger);
    journal.clear();
    scene.load([&](Scene&) {
      record(trigger("gate", {0, 0, 0}, {1, 4, 4}), "G");
      GameObject* ball = object("ball", {-5, 0, 0});
      ball->add<SphereCollider>(0.5f)->setTrigger(c.ballIsTrigger);
      record(ball, "B");
      if (c.how != Mover::Transform) {
        auto* rb = ball->add<Rigidbody>();
        rb->setUseGravity(false);
        rb->setKinematic(c.how == Mover::Kinematic);
        if (c.how == Mover::Velocity) rb->setVelocity({5, 0, 0});
      }
    });
    GameObject* ball = scene.find("ball");
    for (int i = 0; i < 100; ++i) {
      if (c.how == Mover::Transform) ball->transform().translate({0.1f, 0, 0});
      if (c.how == Mover::Kinematic)
        ball->get<Rigidbody>()->movePosition(ball->transform().position() + Vec3{0.1f, 0, 0});
      steps(1);
    }
    EXPECT_GT(ball->transform().position().x, 4.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"G enter ball", "B enter gate", "G exit ball", "B exit gate"}));
  }
}

// A touching collider turned into a trigger: in one step the contact ends and the trigger enters, once
// on each side; turned back, the trigger exits and a contact begins.
TEST_F(PhysicsFixture, ATouchingColliderTurnedTriggerAndBackSwapsContactAndTriggerOnce) {
  GameObject* floor = box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* crate = dynamicBox("crate", {0, 0.5f, 0});
  crate->get<Rigidbody>()->setUseGravity(false);  // it stays where it touches whatever the floor is
  record(floor, "floor");
  record(crate, "crate");
  steps(3);
  ASSERT_GT(count("crate stay crate/floor"), 0u);
  struct Case {
    bool trigger;
    std::vector<std::string> once, never;
  };
  const Case cases[] = {
      {true, {"crate end crate/floor", "floor end floor/crate", "crate enter floor", "floor enter crate"},
       {"crate begin", "crate stay", "crate exit", "floor begin", "floor stay", "floor exit"}},
      {false, {"crate exit floor", "floor exit crate", "crate begin crate/floor", "floor begin floor/crate"},
       {"crate enter", "crate end", "crate stay", "floor enter", "floor end", "floor stay"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger ? "turned trigger" : "turned solid");
    journal.clear();
    floor->get<BoxCollider>()->setTrigger(c.trigger);
    steps(1);
    for (const std::string& line : c.once) EXPECT_EQ(count(line), 1u) << line;
    for (const std::string& prefix : c.never) EXPECT_EQ(countPrefix(prefix), 0u) << prefix;
  }
}

TEST_F(PhysicsFixture, ChildColliderOfABodyReportsItselfAsOwnToTheBody) {
  box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* car = dynamicBox("car", {0, 3, 0});
  GameObject* detector = box("FlipDetector", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  detector->setParent(car, false);
  detector->transform().setLocalPosition({0, -0.75f, 0});  // hangs below the body's own box
  Recorder* r = record(car, "car");

  steps(100);
  ASSERT_FALSE(r->collisions.empty());
  EXPECT_EQ(r->collisions.front().own, detector->get<BoxCollider>());
  EXPECT_EQ(count("car begin FlipDetector/floor"), 1u);
  // The child rests on the floor and carries the body.
  EXPECT_NEAR(car->transform().position().y, 1.0f, 0.05f);
}

// Each way a colliding object can go: collider switched off, object switched off, object removed.
TEST_F(PhysicsFixture, ALeavingColliderEndsItsContactsOnceAndIsNeverCalledAgain) {
  enum class Way { ColliderOff, ObjectOff, Removed };
  struct Case {
    Way way;
    std::vector<std::string> after;  // callbacks once the crate went
  } cases[] = {
      {Way::ColliderOff, {"F end floor/crate", "C end crate/floor"}},  // its other components still run
      {Way::ObjectOff, {"F end floor/crate"}},
      {Way::Removed, {}},  // nothing to hand over as the other collider
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.way));
    scene.load([&](Scene&) {
      record(box("floor", {0, -0.5f, 0}, {20, 1, 20}), "F");
      record(dynamicBox("crate", {0, 0.6f, 0}), "C");
    });
    steps(20);
    ASSERT_EQ(count("C begin crate/floor"), 1u);
    GameObject* crate = scene.find("crate");
    if (c.way == Way::ColliderOff) crate->get<BoxCollider>()->setEnabled(false);
    if (c.way == Way::ObjectOff) crate->setActive(false);
    if (c.way == Way::Removed) scene.destroy(crate);
    journal.clear();
    steps(20);
    EXPECT_EQ(journal, c.after);
    EXPECT_TRUE(world().overlapSphere({0, 0.6f, 0}, 0.2f).empty());
  }
}

TEST_F(PhysicsFixture, ObjectRemovedInsideItsOwnCallbackGetsNoFurtherCallbacks) {
  struct SelfRemover : Component {
    int* calls;
    explicit SelfRemover(int* c) : calls(c) {}
    void OnCollisionEnter(const Collision&) override {
      ++*calls;
      scene().destroy(&gameObject());
    }
    void OnCollisionStay(const Collision&) override { ++*calls; }
  };
  // The crate lands on two tiles in the same step; both tiles hear of it, the crate only once.
  record(box("left", {-1, -0.5f, 0}, {2, 1, 2}), "L");
  record(box("right", {1, -0.5f, 0}, {2, 1, 2}), "R");
  GameObject* crate = dynamicBox("crate", {0, 0.55f, 0}, {2, 1, 1});
  int calls = 0;
  Ref<SelfRemover> alive(crate->add<SelfRemover>(&calls));
  for (int i = 0; i < 50 && calls == 0; ++i) steps(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(count("L begin left/crate"), 1u);
  EXPECT_EQ(count("R begin right/crate"), 1u);
  EXPECT_FALSE(alive);  // removed at the end of that frame
  steps(10);
  EXPECT_EQ(journal.size(), 2u);  // no stay or end with a removed object
}

TEST_F(PhysicsFixture, ColliderAndBodyOnOneObjectNeverMeetThemselves) {
  GameObject* bullet = dynamicBox("bullet", {0, 0, 0});
  bullet->get<Rigidbody>()->setUseGravity(false);
  bullet->add<SphereCollider>(1.f)->setTrigger(true);
  record(bullet, "B");
  steps(5);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
