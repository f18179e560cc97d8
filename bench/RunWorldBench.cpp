// The world of a busy run (12 road pieces, the hero, 30 zombies walking, 40 bullets, 6 effects)
// above the full board screen at 1080×1920 on the software renderer, and in a 540×960 window when a
// display answers (run it under xvfb-run). Argument 0: the board screen alone; 1: with the run above.
// Also the animation of the run's characters, a frame of 31 (and more) animated figures.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/BoardScreen.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/layout/Palette.h"
#include "tests/support/BusyRun.h"

namespace {

using namespace engine;

void frames(benchmark::State& state, SDL_Renderer* sdl, SDL_Surface* surface, int w, int h, bool present) {
  Scene scene;
  UiSystem& ui = scene.system<UiSystem>();
  ui.setScreenSize(w, h);
  bench::buildFullBoard(scene);
  std::optional<support::BusyRun> run;
  if (state.range(0) == 1) run.emplace(scene, support::gameModels());
  Camera::setScreenSize(scene, w, h);
  Renderer renderer(sdl, CHESTFALL_PICTURES_DIR);
  renderer.world().setSoftwareTarget(surface);
  renderer.backdrop = game::palette::kBackdrop;
  renderer.drawFrame(scene, w, h);
  for (auto _ : state) {
    if (run)
      run->step(1.f / 60);
    else
      scene.step(1.f / 60);
    renderer.drawFrame(scene, w, h);
    if (present) SDL_RenderPresent(sdl);
  }
  state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
}

void BM_RunWorldSoftware(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  frames(state, sdl, surface, 1080, 1920, false);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_RunWorldSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RunWorldWindow(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, 0);
  SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!sdl) {
    state.SkipWithError("no window renderer");
  } else {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    state.SetLabel(info.name);
    frames(state, sdl, nullptr, w, h, true);
    SDL_DestroyRenderer(sdl);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_RunWorldWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same window drawn by SDL's software renderer into the window's own surface, the world written
// straight into it: what a window does where the only OpenGL is a software one (llvmpipe).
void BM_RunWorldWindowSoftware(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, 0);
  SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!sdl || !surface) {
    state.SkipWithError("no software window renderer");
  } else {
    frames(state, sdl, surface, surface->w, surface->h, true);
    SDL_DestroyRenderer(sdl);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_RunWorldWindowSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Projecting, shading and sorting the busy run's triangles, without drawing them.
void BM_RunWorldBuildOnly(benchmark::State& state) {
  Scene scene;
  support::BusyRun run(scene, support::gameModels());
  Camera::setScreenSize(scene, 1080, 1920);
  run.step(1.f / 60);
  WorldRenderer world;
  WorldView view = viewOf(*Camera::main(scene), 1080, 1920);
  for (auto _ : state) benchmark::DoNotOptimize(world.build(scene, view).size());
  state.counters["triangles"] = static_cast<double>(world.build(scene, view).size() / 3);
}
BENCHMARK(BM_RunWorldBuildOnly)->Unit(benchmark::kMicrosecond);

// A frame of N figures walking: the scene's step with every Animator posing its model.
void BM_AnimateCharacters(benchmark::State& state) {
  Scene scene;
  const ModelLibrary& lib = support::gameModels();
  for (int64_t i = 0; i < state.range(0); ++i) {
    GameObject* go = scene.create("figure");
    showModel(*go, lib, i == 0 ? "hero" : "zombie_medium");
    go->get<Animator>()->play(i == 0 ? "Run" : "Zombie_Walk");
  }
  scene.step(1.f / 60);
  for (auto _ : state) scene.step(1.f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimateCharacters)->Arg(31)->Arg(310)->Unit(benchmark::kMicrosecond);

}  // namespace
