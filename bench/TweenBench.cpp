// Cost of the tween service per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

// 1,000 endless tweens on 1,000 objects, mixed as the game uses them: moves, scales, turns, values.
void BM_ThousandActiveTweens(benchmark::State& state) {
  Scene scene;
  Tweens& tweens = scene.system<Tweens>();
  // One float per value tween: i % 4 is 3 for 250 of the 1,000 objects, and i / 4 then runs from 0
  // to 249. The vector is sized before the loop because the tweens keep raw pointers into it,
  // which a reallocation would leave dangling.
  std::vector<float> values(250);
  // Endless loops keep every tween active, so each measured update does the same amount of work
  // however many iterations run.
  TweenOptions loop{.ease = Ease::OutElastic, .loops = -1, .loopType = LoopType::PingPong};
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = scene.create("o");
    switch (i % 4) {
      case 0: tweens.move(go, {0, 43, 0}, 0.7f, loop); break;
      case 1: tweens.scale(go, {1.2f, 1.2f, 1.2f}, 1, loop); break;
      case 2: tweens.rotateBy(go, {0, 0, 7}, 0.8f, loop); break;
      default: {
        float* v = &values[static_cast<size_t>(i / 4)];
        tweens.value(
            go, [v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f, loop);
      }
    }
  }
  for (auto _ : state) tweens.update(1.f / 60);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandActiveTweens)->Unit(benchmark::kMicrosecond);

// Starting and finishing: 1,000 short tweens started and run to their end every 10 frames.
void BM_ThousandTweensStartedAndCompleted(benchmark::State& state) {
  Scene scene;
  Tweens& tweens = scene.system<Tweens>();
  std::vector<GameObject*> objects;
  for (int i = 0; i < 1000; ++i) objects.push_back(scene.create("o"));
  int done = 0;
  for (auto _ : state) {
    for (GameObject* go : objects)
      tweens.scale(go, Vec3::one(), 0.15f, {.ease = Ease::OutElastic, .onComplete = [&done] { ++done; }});
    // Ten steps of 1/60 s make about 0.167 s, just over the 0.15 s duration, so each batch ends
    // before the next iteration starts another on the same objects.
    for (int f = 0; f < 10; ++f) tweens.update(1.f / 60);
  }
  benchmark::DoNotOptimize(done);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandTweensStartedAndCompleted)->Unit(benchmark::kMicrosecond);

}  // namespace
