// Pointer hit testing and the layout pass over interface trees of a board screen's size.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Panels of slots; each slot holds a piece with a label: four levels below the canvas, as the board.
void buildTree(Scene& scene, int elements) {
  GameObject* root = scene.create("Canvas");
  root->add<Canvas>();
  int made = 0, panel = 0;
  while (made < elements) {
    GameObject* p = scene.create("panel " + std::to_string(panel), root);
    p->add<Image>();
    p->add<CanvasGroup>();
    RectTransform::of(*p).set({.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                               .anchoredPosition = {0, 300.f * static_cast<float>(panel % 6)}, .sizeDelta = {0, 300}});
    ++made;
    for (int s = 0; s < 8 && made < elements; ++s) {
      GameObject* slot = scene.create("slot", p);
      slot->add<Image>();
      RectTransform::of(*slot).set({.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f},
                                    .anchoredPosition = {70 + 130.f * static_cast<float>(s), 0}, .sizeDelta = {120, 120}});
      ++made;
      if (made >= elements) break;
      GameObject* piece = scene.create("piece", slot);
      piece->add<Image>();
      RectTransform::of(*piece).fillParent({10, 10}, {10, 10});
      ++made;
      if (made >= elements) break;
      GameObject* label = scene.create("label", piece);
      label->add<Text>()->setText("12");
      RectTransform::of(*label).set({.anchorMin = {0, 0}, .anchorMax = {1, 0.3f}, .sizeDelta = {0, 0}});
      ++made;
    }
    ++panel;
  }
}

void BM_UiHitTest(benchmark::State& state) {
  Scene scene;
  buildTree(scene, static_cast<int>(state.range(0)));
  UiSystem& ui = scene.system<UiSystem>();
  ui.layout();
  // Points over pieces, labels, panels and empty space, in turn.
  const Vec2 points[] = {{140, 150}, {530, 450}, {1000, 1750}, {70, 1610}, {900, 900}, {10, 10}};
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ui.raycast(points[i++ % 6]));
}
BENCHMARK(BM_UiHitTest)->Arg(300)->Arg(500)->Unit(benchmark::kMicrosecond);

// The worst case: a point above every panel visits the whole tree and hits nothing.
void BM_UiHitTestMiss(benchmark::State& state) {
  Scene scene;
  buildTree(scene, static_cast<int>(state.range(0)));
  UiSystem& ui = scene.system<UiSystem>();
  ui.layout();
  for (auto _ : state) benchmark::DoNotOptimize(ui.raycast({540, 1900}));
  state.counters["per_node"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UiHitTestMiss)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_UiLayout(benchmark::State& state) {
  Scene scene;
  buildTree(scene, static_cast<int>(state.range(0)));
  UiSystem& ui = scene.system<UiSystem>();
  for (auto _ : state) ui.layout();
}
BENCHMARK(BM_UiLayout)->Arg(300)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
