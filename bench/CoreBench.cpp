// Cost of the frame loop itself.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"

namespace {

struct Empty : engine::Component {
  void Update() override {}
};

void BM_FrameOf2000Components(benchmark::State& state) {
  engine::Scene scene;
  // append() rather than operator+: g++ 12 warns falsely (-Wrestrict) on the latter at -O2 and above.
  for (int i = 0; i < 2000; ++i) scene.create(std::string("o").append(std::to_string(i)))->add<Empty>();
  scene.step(1.f / 60);
  for (auto _ : state) scene.step(1.f / 60);
}
BENCHMARK(BM_FrameOf2000Components)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
