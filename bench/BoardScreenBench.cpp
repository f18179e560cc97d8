// The full board screen: 20 unpacked pieces, every label, the shop buttons. On the software renderer
// (screenshots, no display) at four window sizes, so the cost per pixel can be compared across canvas
// scales, and through a real window's renderer at 1080×1920 when a display answers (run it under
// xvfb-run for the X11 figure).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "bench/BoardScreen.h"
#include "game/board/MergeWeapon.h"
#include "game/layout/Palette.h"
#include "game/layout/PlayingField.h"
#include "game/run/ChestSpawn.h"

namespace bench {

void buildFullBoard(engine::Scene& scene) {
  static const game::Loaded<game::PlayingFieldData> data = game::loadPlayingFieldData(CHESTFALL_SOURCE_DATA_DIR);
  scene.prefs().setInt("CURRENT_LEVEL", 5);  // every slot open
  scene.load([](engine::Scene& s) { game::buildPlayingField(s, data.data); });
  scene.step(1.f / 60);
  for (int i = 0; i < 20; ++i) game::ChestSpawn::OnChestSpawn.raise(i % 2 ? "Weapon" : "WeaponChest2");
  for (game::MergeWeapon* piece : scene.findObjectsOfType<game::MergeWeapon>()) piece->OnClick();
  for (int i = 0; i < 90; ++i) scene.step(1.f / 60);  // unpacking tweens settle
}

}  // namespace bench

namespace {

using bench::buildFullBoard;
constexpr int kW = 1080, kH = 1920;

void drawLoop(benchmark::State& state, SDL_Renderer* sdl, int w, int h, bool present) {
  engine::Scene scene;
  engine::UiSystem& ui = scene.system<engine::UiSystem>();
  ui.setScreenSize(w, h);
  buildFullBoard(scene);
  engine::Camera::setScreenSize(scene, w, h);
  engine::Renderer renderer(sdl, CHESTFALL_PICTURES_DIR);
  renderer.backdrop = game::palette::kBackdrop;
  renderer.drawFrame(scene, w, h);
  // Only the drawing is timed: the frame's step costs the same at every size.
  for (auto _ : state) {
    state.PauseTiming();
    scene.step(1.f / 60);
    state.ResumeTiming();
    renderer.drawFrame(scene, w, h);
    if (present) SDL_RenderPresent(sdl);
  }
  state.counters["widgets"] = static_cast<double>(renderer.stats().widgets);
  state.counters["stretched"] = static_cast<double>(renderer.stats().stretchedPictures);
  // Frames per second at this size scaled to a 1080×1920 frame: equal figures mean the cost follows
  // the pixels, not the canvas scale.
  state.counters["frames_of_1080x1920"] =
      benchmark::Counter(double(w) * h / (double(kW) * kH), benchmark::Counter::kIsIterationInvariantRate);
}

// Arguments: width, height.
void BM_BoardScreenSoftware(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  engine::OffscreenTarget target(w, h);
  drawLoop(state, target.renderer(), w, h, false);
}
BENCHMARK(BM_BoardScreenSoftware)
    ->Args({540, 960})
    ->Args({kW, kH})
    ->Args({1170, 2080})
    ->Args({1440, 2560})
    ->Unit(benchmark::kMillisecond);

// What an idle window does each frame instead of drawing: walk the interface and sum it up.
void BM_BoardScreenFrameSum(benchmark::State& state) {
  engine::OffscreenTarget target(kW, kH);
  engine::Scene scene;
  scene.system<engine::UiSystem>().setScreenSize(kW, kH);
  buildFullBoard(scene);
  engine::Renderer renderer(target.renderer(), CHESTFALL_PICTURES_DIR);
  renderer.backdrop = game::palette::kBackdrop;
  for (auto _ : state) benchmark::DoNotOptimize(renderer.prepareFrame(scene, kW, kH));
}
BENCHMARK(BM_BoardScreenFrameSum)->Unit(benchmark::kMicrosecond);

void BM_BoardScreenWindow(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kW, kH, 0);
  SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!sdl) {
    state.SkipWithError("no window renderer");
  } else {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    state.SetLabel(info.name);
    drawLoop(state, sdl, w, h, true);
    SDL_DestroyRenderer(sdl);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_BoardScreenWindow)->Unit(benchmark::kMillisecond);

}  // namespace
