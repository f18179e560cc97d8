/*
 * Creates one wave from the current checkpoint's list at random points around the spawner. Start
 * launches SpawnWaves, which looks up the list after the opening pause, goes through it and comes
 * back to the top of its loop to remove the object. PlayerDeath requests the removal at once and
 * sets the flag that the sequence checks between zombies.
 */
#include "game/zombies/ZombiWaves.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/economy/SaveKeys.h"
#include "game/run/LevelData.h"
#include "game/run/PlayerController.h"
#include "game/zombies/ZombiEnemies.h"

namespace game {

void ZombiWaves::Awake() { level = scene().prefs().getInt(keys::kLevelShooterGame, 0); }

void ZombiWaves::OnEnable() { PlayerController::OnGameRestart.subscribe(this, &ZombiWaves::PlayerDeath); }

void ZombiWaves::OnDisable() { PlayerController::OnGameRestart.unsubscribe(this, &ZombiWaves::PlayerDeath); }

void ZombiWaves::PlayerDeath() {
  stopped_ = true;
  scene().destroy(&gameObject());
}

void ZombiWaves::Start() { startSequence(SpawnWaves()); }

engine::Sequence ZombiWaves::SpawnWaves() {
  co_await engine::wait_seconds(startWave);
  zombiPrefab = _levelData ? _levelData->checkpoint(level, scene().prefs().getInt(keys::kCheckpointsCaunt, -1)) : nullptr;
  zombiCount = zombiPrefab ? static_cast<int32_t>(zombiPrefab->zombiPref.size()) : 0;
  for (;;) {
    // After a full wave of 3 the size is 3 and the second pass ends here; an empty or absent list
    // ends on the first.
    if (static_cast<int32_t>(activeZombi.size()) >= zombiCount || stopped_) {
      scene().destroy(&gameObject());
      co_return;
    }
    for (int32_t i = 0; i < zombiCount && !stopped_; ++i) {
      engine::Vec3 at = transform().position() + scene().random().insideUnitSphere() * static_cast<float>(radiusSpawn);
      at.y = transform().position().y;
      engine::GameObject* z = scene().templates().create(zombiPrefab->zombiPref[static_cast<size_t>(i)], scene());
      if (z) z->transform().setPosition(at);
      // Its chest follows its own number in this wave.
      if (ZombiEnemies* ze = z ? z->get<ZombiEnemies>() : nullptr) ze->zombiId = i + 1;
      enemyZombi = z;
      // Added even when the create failed, so the size still reaches zombiCount and the wave is
      // not run again.
      activeZombi.emplace_back(z);
      zombiNum = i;
      float pause = scene().random().range(kLeastPause, timeSpawnZombi);
      co_await engine::wait_seconds(pause);
    }
    co_await engine::wait_seconds(waitWave);
  }
}

}  // namespace game
