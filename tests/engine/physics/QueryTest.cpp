#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// A layer of the test's own, at the next free index.
const int kEnemy = LayerMask::define("Enemy");

// Defining a known name again gives back its index, an unknown name adds no bits to a mask, and an
// empty name is refused with -1.
TEST(LayerMaskTest, NamesIndicesAndMasks) {
  EXPECT_EQ(LayerMask::nameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::nameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::get("Enemy").bits, 1u << kEnemy);
  // The shift binds tighter than the or, so this is bit 0 for "Default" plus the bit of "Enemy".
  EXPECT_EQ(LayerMask::get("Default", "Enemy").bits, 1u | 1u << kEnemy);
  EXPECT_EQ(LayerMask::get("no such layer").bits, 0u);
  EXPECT_FALSE(LayerMask::defaultRaycast().contains(LayerMask::kIgnoreRaycast));
  int walls = LayerMask::define("Walls");
  EXPECT_GE(walls, LayerMask::kFirstFree);
  EXPECT_EQ(LayerMask::define("Walls"), walls);
  EXPECT_EQ(LayerMask::layerToName(walls), "Walls");
  EXPECT_EQ(LayerMask::define(""), -1);
}

// The rows build on each other and must run in order: the first claims index 20 for "Crates",
// which the next three then meet. "Enemy" is refused at 22 because it already has an index from
// file scope.
TEST(LayerMaskTest, NamingAChosenIndex) {
  struct Row {
    const char* name;
    int index;
    bool named;
  } rows[] = {
      {"Crates", 20, true},
      {"Crates", 20, true},     // again where it is
      {"Barrels", 20, false},   // the index is taken
      {"Crates", 21, false},    // the name is elsewhere
      {"Enemy", 22, false},
      {"Low", LayerMask::kUI, false},  // the engine's own
      {"Low", LayerMask::kFirstFree - 1, false},
      {"High", LayerMask::kCount, false},
      {"", 23, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(r.index));
    EXPECT_EQ(LayerMask::define(r.name, r.index), r.named);
  }
  EXPECT_EQ(LayerMask::nameToLayer("Crates"), 20);
  // A refused call leaves no trace: index 21 stays nameless and "Barrels" stays unknown.
  EXPECT_EQ(LayerMask::layerToName(21), "");
  EXPECT_EQ(LayerMask::nameToLayer("Barrels"), -1);
  EXPECT_EQ(LayerMask::layerToName(LayerMask::kUI), "UI");
}

// Along +x: an ignored box at 2, a zombie at 4, a trigger at 6, a wall at 8.
struct Row : PhysicsFixture {
  // The unit boxes reach 0.5 to each side, so their near faces lie at 1.5, 3.5 and 5.5, and the
  // wall's at 7. The expected distances below come from these numbers.
  void SetUp() override {
    box("ignored", {2, 0, 0})->setLayer(LayerMask::kIgnoreRaycast);
    box("zombie", {4, 0, 0})->setLayer(kEnemy);
    trigger("trigger", {6, 0, 0});
    GameObject* wall = object("wall", {8, 0, 0});
    wall->transform().setLocalScale({2, 2, 2});  // its faces are 1 from its centre
    // Added after the scale is set, so that the queries, which run without a step, meet the box at
    // its full size.
    wall->add<BoxCollider>();
  }
};

// Each case takes away what stood in front: the default mask skips the ignored box, "Default"
// alone also skips the zombie, and ignoring triggers leaves the wall. A reach of 6.9 then stops
// 0.1 short of the wall's face at 7.
TEST_F(Row, RaycastFindsTheFirstColliderItsMaskAndTriggerChoiceAllow) {
  struct Case {
    LayerMask mask;
    QueryTriggers triggers;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    float distance;
  } cases[] = {
      {LayerMask::defaultRaycast(), QueryTriggers::Include, 100, "zombie", 3.5f},
      {LayerMask::all(), QueryTriggers::Include, 100, "ignored", 1.5f},
      {LayerMask::get("Default"), QueryTriggers::Include, 100, "trigger", 5.5f},
      {LayerMask::get("Default"), QueryTriggers::Ignore, 100, "wall", 7.f},
      {LayerMask::get("Default"), QueryTriggers::Ignore, 6.9f, nullptr, 0},
      {LayerMask::none(), QueryTriggers::Include, 100, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected ? c.expected : "none");
    auto hit = world().raycast({0, 0, 0}, {1, 0, 0}, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(hit.has_value(), c.expected != nullptr);
    if (!hit) continue;
    EXPECT_EQ(hit->gameObject()->name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The ray starts at the origin and runs along +x, so the x of the hit point equals the
    // distance.
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.f, 1e-3f);
  }
  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 0}));  // no direction, no ray
  // A maximum distance that is not a number gives no hit.
  EXPECT_FALSE(world().raycast({0, 0, 0}, {1, 0, 0}, std::nanf("")));
}

// A hit's distance is how far the sphere's centre travels before its surface touches, so it is the
// face's position less the radius: 3.5 - 0.5 = 3 for the zombie and 7 - 0.5 = 6.5 for the wall. A
// collider already overlapped at the start counts as a hit at distance 0.
TEST_F(Row, SphereCastAllReturnsEveryHitNearestFirst) {
  box("start", {0.2f, 0, 0}, {0.2f, 0.2f, 0.2f});  // inside the sphere where the sweep begins
  auto hits = world().sphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0});
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"start", "zombie", "trigger", "wall"}));  // "Ignore Raycast" left out
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].distance, 0.f);
  EXPECT_NEAR(hits[1].distance, 3.f, 0.01f);
  EXPECT_NEAR(hits[3].distance, 6.5f, 0.01f);

  auto zombies = world().sphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 100, LayerMask::get("Enemy"));
  ASSERT_EQ(zombies.size(), 1u);
  EXPECT_EQ(zombies[0].gameObject()->name(), "zombie");
  // The zombie is touched after 3 units, beyond this limit of 2.5.
  EXPECT_TRUE(world().sphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 2.5f, LayerMask::get("Enemy")).empty());
}

// The order is that of joining, not of distance: "far" is built first and comes first, though
// "near" is closer. "far" begins at x = 2, inside the radius of 3, while "outside" begins at 4.5.
TEST_F(PhysicsFixture, OverlapSphereListsCollidersInJoiningOrderWithItsMask) {
  GameObject* far = box("far", {2.5f, 0, 0});
  far->setLayer(kEnemy);
  box("near", {0.5f, 0, 0})->setLayer(kEnemy);
  trigger("sensor", {0, 1, 0});
  box("outside", {5, 0, 0})->setLayer(kEnemy);
  GameObject* off = box("off", {0, 0, 1});
  off->setLayer(kEnemy);
  off->get<BoxCollider>()->setEnabled(false);
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject().name());
    return out;
  };
  EXPECT_EQ(names(world().overlapSphere({0, 0, 0}, 3)), (std::vector<std::string>{"far", "near", "sensor"}));
  EXPECT_EQ(names(world().overlapSphere({0, 0, 0}, 3, LayerMask::all(), QueryTriggers::Ignore)),
            (std::vector<std::string>{"far", "near"}));
  EXPECT_EQ(names(world().overlapSphere({0, 0, 0}, 3, LayerMask::get("Enemy"))),
            (std::vector<std::string>{"far", "near"}));
  // Switched back on, a collider keeps its place in the order.
  off->get<BoxCollider>()->setEnabled(true);
  // Switching off and on must not send "far" to the back of the list behind "near".
  far->get<BoxCollider>()->setEnabled(false);
  far->get<BoxCollider>()->setEnabled(true);
  EXPECT_EQ(names(world().overlapSphere({0, 0, 0}, 3, LayerMask::get("Enemy"))),
            (std::vector<std::string>{"far", "near", "off"}));
  scene.destroy(far);  // marked for removal: gone from queries at once
  EXPECT_EQ(names(world().overlapSphere({0, 0, 0}, 3, LayerMask::get("Enemy"))),
            (std::vector<std::string>{"near", "off"}));
  // A negative radius finds nothing.
  EXPECT_TRUE(world().overlapSphere({0, 0, 0}, -1).empty());
}

TEST_F(PhysicsFixture, QueriesSeeChildCollidersOfBodiesAndPlanes) {
  GameObject* car = dynamicBox("car", {0, 5, 0});
  // Kinematic, so that gravity does not move the car during the step and the distances stay exact.
  car->get<Rigidbody>()->setKinematic(true);
  GameObject* roof = box("roof", {0, 0, 0}, {1, 0.2f, 1});
  roof->setParent(car, false);
  roof->transform().setLocalPosition({0, 1, 0});
  object("ground", {0, 0, 0})->add<PlaneCollider>();
  steps(1);  // the new parent is seen from the next step on
  auto down = world().raycast({0, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(down);
  EXPECT_EQ(down->collider, roof->get<BoxCollider>());
  EXPECT_EQ(down->rigidbody(), car->get<Rigidbody>());
  // The roof's centre is at 5 + 1 = 6 and its top at 6.1, above the car's own box, which ends at
  // 5.5; from 10 that leaves 3.9.
  EXPECT_NEAR(down->distance, 3.9f, 1e-3f);
  // At x = 3 the ray passes beside car and roof, which reach only 0.5 from the middle, and meets
  // the plane at height 0.
  auto ground = world().raycast({3, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->gameObject()->name(), "ground");
  EXPECT_NEAR(ground->distance, 10.f, 1e-3f);
}

}  // namespace

namespace {

// Each shape's top is worked out from its scale and must agree with both a ray from above and the
// collider's bounds. A box's centre offset is scaled too: (1 + 0.5) * 2 = 3. A capsule's height
// includes its round ends: 2 / 2 * 2 = 2 when upright, while a lying one rises just by its radius.
TEST_F(PhysicsFixture, ShapesMeetRaysAtTheirScaledSize) {
  using Axis = CapsuleCollider::Axis;
  struct Case {
    const char* name;
    Vec3 scale;
    std::function<void(GameObject*)> add;
    float top;  // highest point of the shape above the object's origin
  } cases[] = {
      {"box", {1, 3, 1}, [](GameObject* g) { g->add<BoxCollider>(); }, 1.5f},
      {"box with centre", {2, 2, 2}, [](GameObject* g) { g->add<BoxCollider>(Vec3::one(), Vec3{0, 1, 0}); }, 3.f},
      {"sphere", {2, 1, 1}, [](GameObject* g) { g->add<SphereCollider>(0.5f); }, 1.f},  // the largest axis
      {"upright capsule", {1, 2, 1}, [](GameObject* g) { g->add<CapsuleCollider>(0.5f, 2.f); }, 2.f},
      {"lying capsule", {1, 1, 1}, [](GameObject* g) { g->add<CapsuleCollider>(0.5f, 3.f, Axis::X); }, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.load([&](Scene&) {
      GameObject* go = object("shape", {0, 0, 0});
      // Scaled before the collider is added, as the ray is cast without a step.
      go->transform().setLocalScale(c.scale);
      c.add(go);
    });
    auto hit = world().raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10 - c.top, 5e-3f);  // rounded shapes are cast by GJK
    EXPECT_NEAR(hit->normal.y, 1.f, 1e-3f);
    Collider* col = scene.find("shape")->get<Collider>();
    EXPECT_NEAR(col->bounds().max.y, c.top, 1e-3f);
  }
}

}  // namespace

namespace {

// A still trigger two levels down; whatever moves it in the world, its shape follows at the next step,
// even when its own transform was never touched.
TEST_F(PhysicsFixture, StillCollidersFollowChangesAnywhereOnTheirTransformChain) {
  struct Case {
    const char* name;
    std::function<void(GameObject& top, GameObject& mid, GameObject& leaf, GameObject& other)> change;
    Vec3 centre;
    float half;
  } cases[] = {
      {"nothing", [](GameObject&, GameObject&, GameObject&, GameObject&) {}, {1, 0, 0}, 0.5f},
      {"own place", [](GameObject&, GameObject&, GameObject& l, GameObject&) { l.transform().setLocalPosition({3, 0, 0}); },
       {3, 0, 0}, 0.5f},
      {"parent moved", [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.transform().setPosition({0, 0, 5}); },
       {1, 0, 5}, 0.5f},
      {"grandparent turned", [](GameObject& t, GameObject&, GameObject&, GameObject&) { t.transform().rotate({0, 180, 0}); },
       {-1, 0, 0}, 0.5f},
      {"parent scaled", [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.transform().setLocalScale({2, 2, 2}); },
       {2, 0, 0}, 1.f},
      // The new parent has seen as many changes as the old chain: counting changes alone would miss it.
      {"moved to another parent", [](GameObject&, GameObject&, GameObject& l, GameObject& o) { l.setParent(&o, false); },
       {11, 0, 0}, 0.5f},
      {"parent moved to another", [](GameObject&, GameObject& m, GameObject&, GameObject& o) { m.setParent(&o, false); },
       {11, 0, 0}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.load([](Scene& s) {
      GameObject* top = s.create("top");
      GameObject* mid = s.create("mid", top);
      for (int i = 0; i < 5; ++i) mid->transform().setLocalPosition({0, 0, static_cast<float>(i % 2)});
      mid->transform().setLocalPosition({});
      GameObject* leaf = s.create("leaf", mid);
      leaf->transform().setLocalPosition({1, 0, 0});
      leaf->add<BoxCollider>()->setTrigger(true);
      GameObject* other = s.create("other");
      for (int i = 0; i < 5; ++i) other->transform().setLocalPosition({0, 0, static_cast<float>(i % 2)});
      other->transform().setPosition({10, 0, 0});
    });
    steps(3);  // settled and asleep
    c.change(*scene.find("top"), *scene.find("top/mid"), *scene.find("top/mid/leaf"), *scene.find("other"));
    steps(1);
    Collider* col = scene.findObjectsOfType<BoxCollider>().front();
    Bounds b = col->bounds();
    for (int axis = 0; axis < 3; ++axis) {
      float centre = axis == 0 ? c.centre.x : axis == 1 ? c.centre.y : c.centre.z;
      float lo = axis == 0 ? b.min.x : axis == 1 ? b.min.y : b.min.z;
      float hi = axis == 0 ? b.max.x : axis == 1 ? b.max.y : b.max.z;
      EXPECT_NEAR(lo, centre - c.half, 1e-3f) << "axis " << axis;
      EXPECT_NEAR(hi, centre + c.half, 1e-3f) << "axis " << axis;
    }
    auto found = world().overlapSphere(c.centre, 0.1f);
    EXPECT_EQ(found.size(), 1u);
  }
}

// The broad phase rearranges its tree as bullets come and go without a step (made along a row, the
// oldest removed, among colliders of other kinds): every collider must still be found where it is,
// and none where one left.
TEST_F(PhysicsFixture, CollidersMadeAndRemovedWithoutAStepAreAllFoundWhereTheyAre) {
  std::vector<GameObject*> made;
  for (int i = 0; i < 400; ++i) {
    scene.beginBatch();
    GameObject* go = object("b" + std::to_string(i), {static_cast<float>(i % 40) * 2, 0, static_cast<float>(i / 40) * 2});
    if (i % 4 != 3) {  // a bullet: a kinematic body with a trigger
      go->add<Rigidbody>()->setKinematic(true);
      go->add<SphereCollider>(0.3f)->setTrigger(true);
    } else {
      go->add<SphereCollider>(0.3f);
    }
    scene.endBatch();
    made.push_back(go);
    if (i % 3 == 2) scene.destroy(made[static_cast<size_t>(i / 3)]);
    if (i % 10 == 9) scene.step(0);  // frames with no physics step: removals are flushed
  }
  scene.step(0);
  for (size_t i = 0; i < made.size(); ++i) {
    Vec3 at{static_cast<float>(i % 40) * 2, 0, static_cast<float>(i / 40) * 2};
    auto found = world().overlapSphere(at, 0.1f);
    const bool removed = i < made.size() / 3;
    ASSERT_EQ(found.size(), removed ? 0u : 1u) << "collider " << i;
    if (!removed) {
      EXPECT_EQ(&found[0]->gameObject(), made[i]) << "collider " << i;
    }
  }
}

}  // namespace
