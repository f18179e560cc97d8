// Bullet alone, with no scene on top: the same worlds as the physics and bullet-churn benchmarks,
// built straight on Bullet, so their figures show what our layer adds and what Bullet costs itself.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace {

// The groups PhysicsWorld uses: solid contacts need a dynamic body; triggers meet everything.
constexpr int kDynamic = 1, kFixed = 2, kTrigger = 4;

struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  BareWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
  }
  ~BareWorld() {
    for (auto& o : objects) {
      if (auto* rb = btRigidBody::upcast(o.get()))
        world.removeRigidBody(rb);
      else
        world.removeCollisionObject(o.get());
    }
  }
  btCollisionShape* keep(btCollisionShape* s) {
    shapes.emplace_back(s);
    return s;
  }
  // A collider without a body: kinematic, asleep until moved.
  btCollisionObject* still(btCollisionShape* shape, btVector3 at, bool trigger) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                         (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    world.addCollisionObject(o.get(), trigger ? kTrigger : kFixed,
                             trigger ? (kDynamic | kFixed | kTrigger) : (kDynamic | kTrigger));
    o->forceActivationState(ISLAND_SLEEPING);
    objects.push_back(std::move(o));
    return objects.back().get();
  }
  // A body of one child shape, as PhysicsWorld builds them (a compound, so colliders can join).
  btRigidBody* body(btCollisionShape* child, btVector3 at, float mass, bool kinematic) {
    auto* compound = static_cast<btCompoundShape*>(keep(new btCompoundShape(true, 0)));
    if (child) compound->addChildShape(btTransform::getIdentity(), child);
    btVector3 inertia(0, 0, 0);
    if (!kinematic && child) compound->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, nullptr, compound, inertia);
    auto rb = std::make_unique<btRigidBody>(info);
    rb->setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), at));
    if (kinematic) {
      rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      rb->forceActivationState(DISABLE_DEACTIVATION);
    }
    int group = kinematic ? kFixed : kDynamic, mask = kinematic ? (kDynamic | kTrigger) : (kDynamic | kFixed | kTrigger);
    if (!child) group = mask = 0;
    world.addRigidBody(rb.get(), group, mask);
    objects.push_back(std::move(rb));
    return static_cast<btRigidBody*>(objects.back().get());
  }
};

// The physics benchmark's arena: `n` colliders on a floor, one per 4×4 cell, 15 % moving bodies,
// 25 % trigger spheres, the rest still boxes.
void BM_BareBulletStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BareWorld w;
  const int cols = static_cast<int>(std::lround(std::sqrt(2.0 * n)));
  const int rows = (n + cols - 1) / cols;
  btCollisionShape* box = w.keep(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)));
  btCollisionShape* ball = w.keep(new btSphereShape(1.5f));
  w.still(w.keep(new btBoxShape(btVector3(static_cast<float>(cols) * 2 + 10, 0.5f, static_cast<float>(rows) * 2 + 10))),
          btVector3(0, -0.5f, 0), false);
  std::vector<btRigidBody*> movers;
  for (int i = 0; i < n; ++i) {
    int cell = static_cast<int>((static_cast<int64_t>(i) * 37) % n);
    btVector3 at(static_cast<float>(cell % cols) * 4 - static_cast<float>(cols) * 2, 0.5f,
                 static_cast<float>(cell / cols) * 4 - static_cast<float>(rows) * 2);
    if (i % 20 < 3)
      movers.push_back(w.body(box, at, 1, false));
    else
      w.still(i % 20 < 8 ? ball : box, at, i % 20 < 8);
  }
  float t = 0;
  auto step = [&] {
    t += 0.02f;
    for (size_t i = 0; i < movers.size(); ++i) {
      float a = t + static_cast<float>(i);
      movers[i]->setLinearVelocity(btVector3(3 * std::cos(a), movers[i]->getLinearVelocity().y(), 3 * std::sin(a)));
      movers[i]->activate(true);
    }
    w.world.stepSimulation(0.02f, 0);
  };
  for (int i = 0; i < 50; ++i) step();
  for (auto _ : state) step();
  state.counters["per_collider"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareBulletStep)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The bullet churn's Bullet work alone: each bullet is a kinematic body with no solid shape and a
// trigger sphere beside it; 20 go and 20 come each frame among 2,000, with no step in between.
void BM_BareBulletChurn(benchmark::State& state) {
  BareWorld w;
  btCollisionShape* ball = w.keep(new btSphereShape(0.1f));
  struct Bullet {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionObject> trigger;
  };
  int made = 0;
  auto make = [&] {
    int cell = made++ % 4096;
    btTransform at(btQuaternion::getIdentity(),
                   btVector3(static_cast<float>(cell % 64) * 2, 0, static_cast<float>(cell / 64) * 2));
    Bullet b;
    b.compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setCenterOfMassTransform(at);
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    w.world.addRigidBody(b.body.get(), 0, 0);
    b.trigger = std::make_unique<btCollisionObject>();
    b.trigger->setCollisionShape(ball);
    b.trigger->setWorldTransform(at);
    b.trigger->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    w.world.addCollisionObject(b.trigger.get(), kTrigger, kDynamic | kFixed | kTrigger);
    return b;
  };
  auto drop = [&](Bullet& b) {
    w.world.removeCollisionObject(b.trigger.get());
    w.world.removeRigidBody(b.body.get());
  };
  std::deque<Bullet> bullets;
  for (int i = 0; i < 2000; ++i) bullets.push_back(make());
  for (int i = 0; i < 100; ++i) {  // they fly a little, as the churn benchmark's do while settling
    for (Bullet& b : bullets) {
      btTransform t = b.trigger->getWorldTransform();
      t.getOrigin() += btVector3(0, 0, 0.012f);
      b.trigger->setWorldTransform(t);
      b.body->setWorldTransform(t);
      w.world.updateSingleAabb(b.trigger.get());
      w.world.updateSingleAabb(b.body.get());
    }
    w.world.stepSimulation(0.02f, 0);
  }
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      drop(bullets.front());
      bullets.pop_front();
      bullets.push_back(make());
    }
  }
  for (Bullet& b : bullets) drop(b);
}
BENCHMARK(BM_BareBulletChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
