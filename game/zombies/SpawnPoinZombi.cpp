/*
 * Looks up the current checkpoint's zombie list and places its entries one by one around the
 * spawner. Start reads the saved run level and checkpoint counter, then starts a sequence that
 * ticks once a second. A tick searches for a free place, then creates the next zombie there or,
 * with the list used up, removes the spawner.
 */
#include "game/zombies/SpawnPoinZombi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Layers.h"
#include "game/run/RunLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/economy/SaveKeys.h"
#include "game/run/LevelData.h"
#include "game/run/PlayerController.h"
#include "game/zombies/ZombiEnemies.h"

namespace game {

void SpawnPoinZombi::OnEnable() { PlayerController::OnGameRestart.subscribe(this, &SpawnPoinZombi::PlayerDeath); }

void SpawnPoinZombi::OnDisable() { PlayerController::OnGameRestart.unsubscribe(this, &SpawnPoinZombi::PlayerDeath); }

// Only sets the flag; the next tick checks it before creating anything and removes the spawner.
void SpawnPoinZombi::PlayerDeath() { stopped_ = true; }

void SpawnPoinZombi::Start() {
  engine::Preferences& prefs = scene().prefs();
  level = prefs.getInt(keys::kLevelShooterGame, 0);
  zombiNum = 0;
  // The counter must already be raised for this checkpoint. Without level data or a list the count
  // below is 0, and the first tick removes the spawner.
  zombiPrefab = _levelData ? _levelData->checkpoint(level, prefs.getInt(keys::kCheckpointsCaunt, -1)) : nullptr;
  countSpawnObjects = zombiPrefab ? static_cast<int32_t>(zombiPrefab->zombiPref.size()) : 0;
  originPoint = transform().position();
  FindPlace = [this] { FindPlaceWithoverlapSphere(); };
  CreateAgent = [this] { CreateAgentWithSphereOverlap(); };
  startSequence(CreateAgentIE());
}

engine::Sequence SpawnPoinZombi::CreateAgentIE() {
  for (;;) {
    ++count;
    if (CreateAgent) CreateAgent();
    co_await engine::wait_seconds(1);
  }
}

void SpawnPoinZombi::CreateAgentWithSphereOverlap() {
  if (stopped_) {
    scene().destroy(&gameObject());
    return;
  }
  if (FindPlace) FindPlace();
  const auto made = static_cast<int32_t>(activeZombi.size());
  if (isPlaceFree && made < countSpawnObjects && zombiPrefab) {
    engine::GameObject* z =
        scene().templates().create(zombiPrefab->zombiPref[static_cast<size_t>(zombiNum)], scene());
    if (z) z->transform().setPosition(placeFreePos);
    // A failed create is recorded too, so the size counts attempts and keeps step with zombiNum;
    // such an entry is skipped, not tried again.
    activeZombi.emplace_back(z);
    ++zombiNum;
    // Its chest follows its number here, not at whichever spawn point is found first.
    if (ZombiEnemies* ze = z ? z->get<ZombiEnemies>() : nullptr) {
      // zombiNum is already raised here: list entry 0 gets id 1, and chestIndex() takes the 1 off
      // again.
      ze->zombiId = zombiNum;
      ze->_zombiWaves = this;
    }
  } else if (made == countSpawnObjects) {
    scene().destroy(&gameObject());
  }
}

void SpawnPoinZombi::FindPlaceWithoverlapSphere() {
  engine::PhysicsWorld& physics = scene().system<engine::PhysicsWorld>();
  const engine::LayerMask zombies = engine::LayerMask::layer(layers::kZombi);
  for (;;) {
    isPlaceFree = true;
    engine::Vec3 r = scene().random().insideUnitSphere();
    engine::Vec3 candidate{originPoint.x + r.x * spawnRadius, originPoint.y, originPoint.z + r.z * spawnRadius};
    if (physics.overlapSphere(candidate, agentRadius, zombies).empty()) {
      countFailIterations_ToFindFreePlace = 0;
      placeFreePos = candidate;
      return;
    }
    isPlaceFree = false;
    // From 0, ten occupied tries raise the count to 10 and the eleventh gives up until the next
    // tick.
    if (countFailIterations_ToFindFreePlace > kMostFailedTries) return;
    ++countFailIterations_ToFindFreePlace;
  }
}

}  // namespace game
