// Cost of the frame loop itself, and of objects coming and going while it runs.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

struct Updating : Component {
  int frames = 0;
  void Update() override { ++frames; }
};

// Every component takes part in one moment of the frame: the cost should follow their number.
void BM_FrameOfComponents(benchmark::State& state) {
  const auto n = state.range(0);
  Scene scene;
  // append() rather than operator+: g++ 12 warns falsely (-Wrestrict) on the latter at -O2 and above.
  for (int64_t i = 0; i < n; ++i) scene.create(std::string("o").append(std::to_string(i)))->add<Updating>();
  scene.step(1.f / 60);
  for (auto _ : state) scene.step(1.f / 60);
  state.counters["per_component"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfComponents)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A bullet: a kinematic body with a trigger, something that moves it and something it carries.
struct Flight : Component {
  void Update() override { transform().translate({0, 0, 0.01f}); }
};
struct Payload : Component {
  int hits = 0;
  void OnTriggerEnter(Collider&) override { ++hits; }
};

GameObject* makeBullet(Scene& scene, GameObject*) {
  static int made = 0;
  GameObject* go = scene.create("bullet");
  int cell = made++ % 4096;  // spread on a grid, one bullet per 2 units, so they never touch
  go->transform().setPosition({static_cast<float>(cell % 64) * 2, 0, static_cast<float>(cell / 64) * 2});
  auto* body = go->add<Rigidbody>();
  body->setKinematic(true);
  body->setUseGravity(false);
  go->add<SphereCollider>(0.1f)->setTrigger(true);
  go->add<Flight>();
  go->add<Payload>();
  return go;
}

// 2,000 live bullets; each frame 20 new ones come from a template and the 20 oldest go. The second
// argument is the frame time in milliseconds: 0 measures the churn and the frame loop alone, 20 adds
// one physics step over everything.
void BM_BulletChurnFrame(benchmark::State& state) {
  const auto live = state.range(0);
  const float dt = static_cast<float>(state.range(1)) / 1000;
  Scene scene;
  scene.templates().define("Bullet", makeBullet);
  std::deque<GameObject*> bullets;
  for (int64_t i = 0; i < live; ++i) bullets.push_back(scene.templates().create("Bullet", scene));
  for (int i = 0; i < 100; ++i) scene.step(Scene::kFixedDeltaTime);  // the broad phase settles its tree
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      scene.destroy(bullets.front());
      bullets.pop_front();
      bullets.push_back(scene.templates().create("Bullet", scene));
    }
    scene.step(dt);
  }
  if (scene.objectCount() != static_cast<size_t>(live)) state.SkipWithError("bullets leaked or vanished");
}
BENCHMARK(BM_BulletChurnFrame)->Args({2000, 0})->Args({2000, 20})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
