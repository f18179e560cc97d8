// Cost of navigation: building an arena's mesh, and a frame with 30 agents roaming it.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavWorld.h"

namespace {

using engine::NavMeshSource;
using engine::Vec3;

// The size goes only to the NavMeshSource; the object's transform gets the position and no scale.
void box(engine::Scene& s, Vec3 pos, Vec3 size, NavMeshSource::Kind kind) {
  engine::GameObject* go = s.create("Box");
  go->transform().setPosition(pos);
  go->add<NavMeshSource>(kind, size);
}

// A 40×40 walled arena with eight crates, as the top-down mode lays one out.
void arena(engine::Scene& s) {
  using K = NavMeshSource::Kind;
  // With pos as the centre, -0.25 and a height of 0.5 put the walkable top at y = 0, the height of
  // agents and goals.
  box(s, {0, -0.25f, 0}, {40, 0.5f, 40}, K::Walkable);
  box(s, {0, 1, 20}, {40, 2, 0.5f}, K::Obstacle);
  box(s, {0, 1, -20}, {40, 2, 0.5f}, K::Obstacle);
  box(s, {20, 1, 0}, {0.5f, 2, 40}, K::Obstacle);
  box(s, {-20, 1, 0}, {0.5f, 2, 40}, K::Obstacle);
  for (int i = 0; i < 8; ++i) {
    // Crates alternate between two rows: i = 0 stands at (-14, -6), i = 7 at (14, 6).
    float x = -14.f + 4.f * static_cast<float>(i), z = (i % 2 ? 6.f : -6.f);
    box(s, {x, 1, z}, {2, 2, 5}, K::Obstacle);
  }
}

// Picks a new random goal whenever it arrives, so the crowd never settles.
struct Roamer : engine::Component {
  engine::NavMeshAgent* agent = nullptr;
  // Update uses agent unchecked, so a Roamer needs a NavMeshAgent on its own object by the time
  // Start runs.
  void Start() override { agent = gameObject().get<engine::NavMeshAgent>(); }
  void Update() override {
    // A pending path counts as busy too; otherwise a new goal would be set on each frame of the
    // wait.
    if (agent->hasPath() || agent->pathPending()) return;
    auto& r = scene().random();
    // 18 stays short of the walls, whose inner faces lie at 19.75.
    agent->setDestination({r.range(-18.f, 18.f), 0, r.range(-18.f, 18.f)});
  }
};

void BM_NavBuildArena(benchmark::State& state) {
  engine::Scene scene;
  scene.load(arena);
  auto& world = scene.system<engine::NavWorld>();
  // The arena is loaded once, untimed, so each iteration builds from the same sources.
  for (auto _ : state) benchmark::DoNotOptimize(world.build());
  state.counters["polys"] = world.polyCount();
}
BENCHMARK(BM_NavBuildArena)->Unit(benchmark::kMillisecond);

void BM_NavFrameWith30Agents(benchmark::State& state) {
  engine::Scene scene;
  scene.load([](engine::Scene& s) {
    arena(s);
    for (int i = 0; i < 30; ++i) {
      engine::GameObject* go = s.create("Agent");
      // Three rows of ten: i = 29 starts at x = 14.5, z = -13, clear of the crates, which begin at
      // z = -8.5.
      go->transform().setPosition({-17.f + static_cast<float>(i % 10) * 3.5f, 0, -17.f + static_cast<float>(i / 10) * 2.f});
      go->add<engine::NavMeshAgent>();
      go->add<Roamer>();
    }
  });
  for (int i = 0; i < 120; ++i) scene.step(1.f / 60);  // everyone under way
  for (auto _ : state) scene.step(1.f / 60);
  state.counters["walking"] = scene.system<engine::NavWorld>().agentCount();
}
BENCHMARK(BM_NavFrameWith30Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
