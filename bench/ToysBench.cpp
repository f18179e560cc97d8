// Cost of one frame of the busiest toy scenes, without drawing: the stunt course with the car driving
// through its traps, and the lane runner with its pool of pieces scrolling and recycling.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/ModelLibrary.h"
#include "game/data/ToysData.h"
#include "game/layout/ToysLayout.h"
#include "game/toys/SimpleRunner.h"

namespace {

const game::ToysData& toys() {
  static const game::Loaded<game::ToysData> loaded = game::loadToysData(CHESTFALL_SOURCE_DATA_DIR "/toys.json");
  return loaded.data;
}

const engine::ModelLibrary& models() {
  static const engine::ModelLibraryResult loaded = engine::loadModelLibrary(CHESTFALL_SOURCE_DATA_DIR);
  return loaded.library;
}

void BM_StuntCourseFrame(benchmark::State& state) {
  engine::Scene scene;
  scene.load([](engine::Scene& s) { game::layout::buildStunt(s, toys().stunt, models()); });
  scene.step(1.f / 60);
  scene.system<engine::Input>().pointerDown(0, {540, 900});  // held: the car drives on through the course
  for (auto _ : state) scene.step(1.f / 60);
}
BENCHMARK(BM_StuntCourseFrame);

// `range(0)` pieces laid, scrolling at 60 units a second so a piece is recycled every few frames.
void BM_LaneRunnerFrame(benchmark::State& state) {
  game::ToysData::Runner data = toys().runner;
  data.trackPiece = static_cast<int32_t>(state.range(0));
  data.scrollSpeed = 60;
  engine::Scene scene;
  scene.load([&](engine::Scene& s) { game::layout::buildRunner(s, data, models()); });
  scene.step(1.f / 60);
  for (auto _ : state) scene.step(1.f / 60);
  state.counters["pieces"] = static_cast<double>(scene.findObjectOfType<game::SimpleRunner>()->trackPieces.size());
}
BENCHMARK(BM_LaneRunnerFrame)->Arg(6)->Arg(16)->Arg(32);

}  // namespace
