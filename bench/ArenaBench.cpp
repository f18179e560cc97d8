// Cost of one arena frame with 12 enemies: their sight, state machines and navigation, the hero, the
// shots and the physics step, without drawing.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/nav/NavWorld.h"
#include "engine/render/ModelLibrary.h"
#include "game/arena/FT_Enemy.h"
#include "game/arena/FT_Player.h"
#include "game/data/ArenaData.h"
#include "game/layout/ArenaLayout.h"

namespace {

using game::FNPC_EnemyState;
using game::FNPC_WeaponType;

// The shipped arena with 12 enemies of every weapon and idle kind, roaming, guarding and inspecting.
game::ArenaData twelveEnemies() {
  game::Loaded<game::ArenaData> loaded = game::loadArenaData(CHESTFALL_SOURCE_DATA_DIR "/arena.json");
  game::ArenaData d = loaded.data;
  d.playerHealth = 1000000;  // the hero stays in the fight for the whole measurement
  d.heroStart = {4, 0, 0};
  d.enemies.clear();
  const FNPC_WeaponType weapons[] = {FNPC_WeaponType::KNIFE, FNPC_WeaponType::RIFLE, FNPC_WeaponType::SHOTGUN};
  const FNPC_EnemyState idles[] = {FNPC_EnemyState::IDLE_ROAMER, FNPC_EnemyState::IDLE_STATIC,
                                   FNPC_EnemyState::IDLE_PATROL};
  for (int i = 0; i < 12; ++i) {
    game::ArenaData::Enemy e;
    e.x = -4.f + 3.5f * static_cast<float>(i % 6);
    e.z = i < 6 ? 5.f : -5.f;
    e.facing = static_cast<float>(30 * i);
    e.weapon = weapons[i % 3];
    e.idle = idles[(i / 3) % 3];
    d.enemies.push_back(e);
  }
  return d;
}

void BM_ArenaFrameWith12Enemies(benchmark::State& state) {
  const game::ArenaData data = twelveEnemies();
  const engine::ModelLibraryResult models = engine::loadModelLibrary(CHESTFALL_SOURCE_DATA_DIR);
  engine::Scene scene;
  game::layout::ArenaWorld world;
  scene.load([&](engine::Scene& s) { world = game::layout::buildArena(s, data, models.library); });
  for (int i = 0; i < 120; ++i) scene.step(1.f / 60);  // mesh built, everyone under way
  // Every third of a second the enemies are alerted as by a shot, so inspecting, attacking and the
  // enemies' own shots are in the measured frames; the hero fires none, so every enemy stays in.
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 20 == 0)
      for (game::FT_Enemy* e : world.enemies) e->SetAlertPos(world.hero->transform().position());
    scene.step(1.f / 60);
  }
  int inspecting = 0;
  for (game::FT_Enemy* e : scene.findObjectsOfType<game::FT_Enemy>())
    if (e->currentState == FNPC_EnemyState::INSPECT) ++inspecting;
  state.counters["enemies"] = static_cast<double>(scene.findObjectsOfType<game::FT_Enemy>().size());
  state.counters["agents"] = scene.system<engine::NavWorld>().agentCount();
  state.counters["inspecting"] = inspecting;
}
BENCHMARK(BM_ArenaFrameWith12Enemies)->Unit(benchmark::kMicrosecond);

}  // namespace
