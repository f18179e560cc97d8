#pragma once
// A timed wave spawner a checkpoint can bring instead of a spawn point: after a pause it creates
// the checkpoint's zombies around itself with random pauses between them, once, then removes itself.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Sequence.h"

namespace engine {
class GameObject;
}

namespace game {

struct LevelDataShooter;
struct ZombiPrefab;

class ZombiWaves : public engine::Component {
 public:
  static constexpr float kLeastPause = 0.5f;

  const LevelDataShooter* _levelData = nullptr;
  float timeSpawnZombi = 1.5f;
  float startWave = 1;
  float waitWave = 2;
  int32_t zombiNum = 0;
  int32_t radiusSpawn = 4;
  int32_t zombiCount = 0;
  engine::Ref<engine::GameObject> enemyZombi;
  std::vector<engine::Ref<engine::GameObject>> activeZombi;
  const ZombiPrefab* zombiPrefab = nullptr;
  int32_t level = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::Sequence SpawnWaves();
  void PlayerDeath();
  bool stopped_ = false;
};

}  // namespace game
