// Cost of a physics step and of the queries the game makes every step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

const int kEnemy = LayerMask::define("Enemy");

// 200 colliders on a floor: 120 still boxes, 50 trigger spheres, 30 bodies that keep moving.
struct Arena {
  Scene scene;
  std::vector<Rigidbody*> movers;
  float t = 0;

  Arena() {
    GameObject* floor = scene.create("floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->add<BoxCollider>(Vec3{200, 1, 200});
    for (int i = 0; i < 200; ++i) {
      int cell = (i * 37) % 200;  // spreads the three kinds over the grid
      GameObject* go = scene.create("o" + std::to_string(i));
      go->transform().setPosition({static_cast<float>(cell % 20) * 4 - 40, 0.5f, static_cast<float>(cell / 20) * 4 - 20});
      if (i < 30) {
        go->add<BoxCollider>();
        movers.push_back(go->add<Rigidbody>());
      } else if (i < 80) {
        go->add<SphereCollider>(1.5f)->setTrigger(true);
      } else {
        go->add<BoxCollider>();
        go->setLayer(i % 2 ? kEnemy : LayerMask::kDefault);
      }
    }
    for (int i = 0; i < 50; ++i) step();  // settle
  }
  void step() {
    t += Scene::kFixedDeltaTime;
    for (size_t i = 0; i < movers.size(); ++i) {
      float a = t + static_cast<float>(i);
      movers[i]->setVelocity({3 * std::cos(a), movers[i]->velocity().y, 3 * std::sin(a)});
    }
    scene.system<PhysicsWorld>().fixedStep(Scene::kFixedDeltaTime);
  }
};

void BM_PhysicsStep200Colliders(benchmark::State& state) {
  Arena arena;
  for (auto _ : state) arena.step();
}
BENCHMARK(BM_PhysicsStep200Colliders)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphereAmong200(benchmark::State& state) {
  Arena arena;
  PhysicsWorld& w = arena.scene.system<PhysicsWorld>();
  size_t found = 0;
  for (auto _ : state) found += w.overlapSphere({2, 0.5f, 2}, 3.f, LayerMask::get("Enemy")).size();
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_OverlapSphereAmong200)->Unit(benchmark::kMicrosecond);

void BM_Raycast50Units(benchmark::State& state) {
  Arena arena;
  PhysicsWorld& w = arena.scene.system<PhysicsWorld>();
  for (auto _ : state) benchmark::DoNotOptimize(w.raycast({-41, 0.5f, 1}, {1, 0, 0.05f}, 50));
}
BENCHMARK(BM_Raycast50Units)->Unit(benchmark::kMicrosecond);

void BM_SphereCastAllRadius2(benchmark::State& state) {
  Arena arena;
  PhysicsWorld& w = arena.scene.system<PhysicsWorld>();
  for (auto _ : state) benchmark::DoNotOptimize(w.sphereCastAll({0, 0.5f, -30}, 2.f, {0, 0, 1}, 60));
}
BENCHMARK(BM_SphereCastAllRadius2)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// 100 awake boxes tumbling onto a floor and each other: the dynamic-heavy case.
void BM_PhysicsStep100FallingBodies(benchmark::State& state) {
  Scene scene;
  GameObject* floor = scene.create("floor");
  floor->transform().setPosition({0, -0.5f, 0});
  floor->add<BoxCollider>(Vec3{60, 1, 60});
  for (int i = 0; i < 100; ++i) {
    GameObject* go = scene.create("b" + std::to_string(i));
    go->transform().setPosition({static_cast<float>(i % 10) * 1.5f - 7, 1 + static_cast<float>(i / 10) * 1.2f,
                                 static_cast<float>((i * 7) % 10) * 0.3f});
    go->add<BoxCollider>();
    go->add<Rigidbody>();
  }
  PhysicsWorld& w = scene.system<PhysicsWorld>();
  for (int i = 0; i < 20; ++i) w.fixedStep(Scene::kFixedDeltaTime);
  for (auto _ : state) {
    state.PauseTiming();
    for (auto* rb : scene.findObjectsOfType<Rigidbody>()) rb->wakeUp();  // keep them all awake
    state.ResumeTiming();
    w.fixedStep(Scene::kFixedDeltaTime);
  }
}
BENCHMARK(BM_PhysicsStep100FallingBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
