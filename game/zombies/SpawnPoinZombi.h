#pragma once
// The spawn point a checkpoint brings: creates that checkpoint's zombies one a second at free places
// around itself, then removes itself. After the hero's death it creates nothing more.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace engine {
class GameObject;
}

namespace game {

struct LevelDataShooter;
struct ZombiPrefab;

class SpawnPoinZombi : public engine::Component {
 public:
  static constexpr int kMostFailedTries = 9;  // a search gives up once the count passes this

  const LevelDataShooter* _levelData = nullptr;
  float spawnRadius = 4;
  float agentRadius = 1.5f;
  int32_t countSpawnObjects = 0;
  engine::Vec3 originPoint{};
  int32_t countFailIterations_ToFindFreePlace = 0;
  bool isPlaceFree = false;
  engine::Vec3 placeFreePos{};
  int32_t level = 0;
  const ZombiPrefab* zombiPrefab = nullptr;
  std::vector<engine::Ref<engine::GameObject>> activeZombi;
  int32_t zombiNum = 0;
  int32_t count = 0;
  std::function<void()> FindPlace;
  std::function<void()> CreateAgent;

  void CreateAgentWithSphereOverlap();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void FindPlaceWithoverlapSphere();
  engine::Sequence CreateAgentIE();
  void PlayerDeath();
  bool stopped_ = false;
};

}  // namespace game
