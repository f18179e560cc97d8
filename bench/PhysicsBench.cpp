// Cost of a physics step and of the queries the game makes every step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

const int kTargetLayer = LayerMask::define("Enemy");  // the layer the overlap query looks for

// `n` colliders on a floor, one per 4×4 cell, so density and pairs per collider stay the same as n
// grows: 15 % bodies that keep moving, 25 % trigger spheres, the rest still boxes, every other one on
// the target layer.
struct Arena {
  Scene scene;
  std::vector<Rigidbody*> movers;
  Vec3 target{};  // a still box on the target layer
  float t = 0;

  explicit Arena(int n) {
    const int cols = static_cast<int>(std::lround(std::sqrt(2.0 * n)));
    const int rows = (n + cols - 1) / cols;
    GameObject* floor = scene.create("floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->add<BoxCollider>(Vec3{static_cast<float>(cols) * 4 + 20, 1, static_cast<float>(rows) * 4 + 20});
    bool haveTarget = false;
    for (int i = 0; i < n; ++i) {
      int cell = static_cast<int>((static_cast<int64_t>(i) * 37) % n);  // spreads the three kinds over the grid
      GameObject* go = scene.create(std::string("o").append(std::to_string(i)));
      Vec3 at{static_cast<float>(cell % cols) * 4 - static_cast<float>(cols) * 2, 0.5f,
              static_cast<float>(cell / cols) * 4 - static_cast<float>(rows) * 2};
      go->transform().setPosition(at);
      if (i % 20 < 3) {
        go->add<BoxCollider>();
        movers.push_back(go->add<Rigidbody>());
      } else if (i % 20 < 8) {
        go->add<SphereCollider>(1.5f)->setTrigger(true);
      } else {
        go->add<BoxCollider>();
        if (i % 2) {
          go->setLayer(kTargetLayer);
          if (!haveTarget) target = at;
          haveTarget = true;
        }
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

void BM_PhysicsStep(benchmark::State& state) {
  const auto n = state.range(0);
  Arena arena(static_cast<int>(n));
  for (auto _ : state) arena.step();
  state.counters["per_collider"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStep)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// A sphere around a still box of the target layer: it must find that box (and only what touches it).
void BM_OverlapSphereAmong200(benchmark::State& state) {
  Arena arena(200);
  PhysicsWorld& w = arena.scene.system<PhysicsWorld>();
  size_t found = 0;
  for (auto _ : state) found += w.overlapSphere(arena.target, 1.f, LayerMask::layer(kTargetLayer)).size();
  if (found == 0) state.SkipWithError("the overlap query found nothing");
  state.counters["hits"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapSphereAmong200)->Unit(benchmark::kMicrosecond);

void BM_Raycast50Units(benchmark::State& state) {
  Arena arena(200);
  PhysicsWorld& w = arena.scene.system<PhysicsWorld>();
  for (auto _ : state) benchmark::DoNotOptimize(w.raycast({-41, 0.5f, 1}, {1, 0, 0.05f}, 50));
}
BENCHMARK(BM_Raycast50Units)->Unit(benchmark::kMicrosecond);

void BM_SphereCastAllRadius2(benchmark::State& state) {
  Arena arena(200);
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
// Why the colliders' figure grows faster than their number: the same 20,000 colliders as ten worlds of
// 2,000 stepped in turn cost about what one world of 20,000 does, although no world sees another. A
// world of 2,000 stepped over and over stays in the cache; ten of them, or one of 20,000, do not.
namespace {
void BM_PhysicsStepTenWorldsInTurn(benchmark::State& state) {
  std::vector<std::unique_ptr<Arena>> worlds;
  for (int i = 0; i < 10; ++i) worlds.push_back(std::make_unique<Arena>(static_cast<int>(state.range(0))));
  for (auto _ : state)
    for (auto& w : worlds) w->step();
}
BENCHMARK(BM_PhysicsStepTenWorldsInTurn)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Each step after 96 MB of other memory traffic, untimed, as in a game where drawing runs between steps:
// every size starts from a cold cache, so the figure follows the work per collider.
void BM_PhysicsStepFromColdCache(benchmark::State& state) {
  Arena arena(static_cast<int>(state.range(0)));
  std::vector<unsigned char> other(96u << 20, 1);
  size_t sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t i = 0; i < other.size(); i += 64) sum += other[i]++;
    state.ResumeTiming();
    arena.step();
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PhysicsStepFromColdCache)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
}  // namespace
