#pragma once
// The run manager: settles the level counters and lays the whole track out when the playing field
// loads, and shows the zombie-level banner, the level-complete panel and the restart panel.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/tween/Tweens.h"

namespace engine {
class GameObject;
}

namespace game {

struct LevelDataShooter;

class GameManagerShooter : public engine::Component {
 public:
  static constexpr float kBannerSeconds = 6;

  const LevelDataShooter* _levelData = nullptr;
  engine::Ref<engine::GameObject> _levelComplete;
  engine::Ref<engine::GameObject> _levelRestart;
  engine::Ref<engine::GameObject> txtZombiLevel;
  std::vector<engine::Ref<engine::GameObject>> activePanel;
  float spawnPos = -3;
  float tileLengthZ = 18;
  int32_t cauntTiles = 0;
  int32_t level = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // The tiles laid out for this level, start and finish included: what the level's data builds.
  const std::vector<engine::Ref<engine::GameObject>>& road() const { return road_; }

 private:
  void SpawnStart();
  void SpawnTile(int32_t tileIndex);
  void SpawnFinish();
  void spawn(const std::string& name);
  void LevelComplete();
  void LevelRestart();
  void ZombiLevelStart();
  void ZombiLevelStop();

  std::vector<engine::TweenHandle> bannerTweens_;
  std::vector<engine::Ref<engine::GameObject>> road_;
};

}  // namespace game
