// The run above the full board screen (20 pieces): the busiest frame's logic and physics, the same
// frame drawn at 1080×1920 on the software renderer, and loading the playing field again.
//   BM_RunBusiestFrameLogic/N   one 0.02 s step with N zombies chasing, 40 bullets in flight, the hero
//                               firing the machine gun into the crowd (hits and their effects)
//   BM_RunBusiestFrameDraw/N/W/H  drawing that frame at W×H
//   BM_RunReload/L              next level or restart: everything removed, run level L built, first frame
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/BoardScreen.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/SaveKeys.h"
#include "game/layout/Palette.h"
#include "game/run/Bullet.h"
#include "game/run/GunsShooter.h"
#include "game/run/PlayerController.h"
#include "game/run/StartPanel.h"
#include "game/zombies/ZombiCommon.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kBullets = 40;

// The hero stands on the road firing the machine gun; the zombies come on slowly and take every hit.
void busyRun(engine::Scene& scene, int zombies) {
  scene.prefs().setInt(game::keys::kBestWeapon, 12);
  bench::buildFullBoard(scene);
  // The running camera, which looks along the track at the crowd; the hero stands as at a checkpoint.
  game::StartPanel::OnStartLevel.raise();
  auto* hero = scene.findObjectOfType<game::PlayerController>();
  hero->StopMovement();
  hero->attackDist = 40;
  const Vec3 at = hero->transform().position();
  const char* kinds[] = {"Zombie.Small", "Zombie.Medium", "Zombie.Small", "Zombie.Big", "Zombie.Medium"};
  for (int i = 0; i < zombies; ++i) {
    GameObject* z = scene.templates().create(i == zombies - 1 ? "Zombie.Boss" : kinds[i % 5], scene);
    z->transform().setPosition(at + Vec3{-5.f + static_cast<float>(i % 6) * 2.f, 0, 10.f + static_cast<float>(i / 6) * 3.f});
    auto* zc = z->get<game::ZombiCommon>();
    zc->moveDistanceZombi = 1e6f;
    zc->speedZombi = 0.02f;
  }
  for (int i = 0; i < kBullets; ++i) {
    GameObject* b = scene.templates().create("Bullet.12", scene);
    b->transform().setPosition(at + Vec3{-6.f + static_cast<float>(i % 8) * 1.5f, 9, 2.f + static_cast<float>(i / 8) * 2.f});
    auto* bullet = b->get<game::Bullet>();
    bullet->speedBullet = 0.3f;  // high above the crowd, in flight for the whole run
    bullet->destroyBullet = 1e6f;
  }
  scene.step(engine::Scene::kFixedDeltaTime);
  for (auto* z : scene.findObjectsOfType<game::ZombiCommon>()) z->currentZombiHealth = 1e9f;
  for (int i = 0; i < 60; ++i) scene.step(engine::Scene::kFixedDeltaTime);  // the gun is shown and firing
}

void keepFiring(engine::Scene& scene) {
  scene.prefs().setInt(game::keys::kPatronCaunt, 100000);
  for (auto* gun : scene.findObjectsOfType<game::GunsShooter>()) {
    gun->cauntPatron = 100000;
    gun->shootFire = true;
  }
}

void BM_RunBusiestFrameLogic(benchmark::State& state) {
  engine::Scene scene;
  busyRun(scene, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    keepFiring(scene);
    scene.step(engine::Scene::kFixedDeltaTime);
  }
  state.counters["zombies"] = static_cast<double>(scene.findObjectsOfType<game::ZombiCommon>().size());
  state.counters["bullets"] = static_cast<double>(scene.findObjectsOfType<game::Bullet>().size());
  state.counters["heroAlive"] = scene.findObjectOfType<game::PlayerController>()->deathPlayer ? 0 : 1;
}
BENCHMARK(BM_RunBusiestFrameLogic)->Arg(10)->Arg(30)->Arg(90)->Arg(180)->Unit(benchmark::kMicrosecond);

// Arguments: zombies, width, height.
void BM_RunBusiestFrameDraw(benchmark::State& state) {
  const int kW = static_cast<int>(state.range(1)), kH = static_cast<int>(state.range(2));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    engine::Scene scene;
    scene.system<engine::UiSystem>().setScreenSize(kW, kH);
    busyRun(scene, static_cast<int>(state.range(0)));
    engine::Camera::setScreenSize(scene, kW, kH);
    engine::Renderer renderer(sdl, CHESTFALL_PICTURES_DIR);
    renderer.backdrop = game::palette::kBackdrop;
    renderer.world().setSoftwareTarget(surface);
    renderer.drawFrame(scene, kW, kH);
    for (auto _ : state) renderer.drawFrame(scene, kW, kH);
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    state.counters["widgets"] = static_cast<double>(renderer.stats().widgets);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
// The crowd and the screen are where the cost can grow: more zombies on the road, more pixels.
BENCHMARK(BM_RunBusiestFrameDraw)
    ->Args({30, 540, 960})
    ->Args({10, 1080, 1920})
    ->Args({30, 1080, 1920})
    ->Args({90, 1080, 1920})
    ->Args({30, 1440, 2560})
    ->Unit(benchmark::kMillisecond);

void BM_RunReload(benchmark::State& state) {
  engine::Scene scene;
  scene.prefs().setInt(game::keys::kLevelShooterGame, static_cast<int32_t>(state.range(0)));
  bench::buildFullBoard(scene);
  for (auto _ : state) {
    scene.reload();
    scene.step(1.f / 60);  // the first frame: slots restore their pieces, the level start is reported
  }
  state.counters["objects"] = static_cast<double>(scene.objectCount());
}
// Run level 0 (the tutorial, 7 road pieces) and 14 (the longest track, 15 pieces).
BENCHMARK(BM_RunReload)->Arg(0)->Arg(14)->Unit(benchmark::kMillisecond);

}  // namespace
