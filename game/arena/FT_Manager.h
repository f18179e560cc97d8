#pragma once
// The arena's one manager: the score, the living enemies, the end and restart panels, and the R key
// that reloads the arena after the hero's death.
#include "engine/core/Component.h"
#include "game/arena/FPlayerWeaponType.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class FT_Manager : public engine::Component {
 public:
  // Designer references.
  engine::Text* scoreText = nullptr;
  engine::GameObject* restartMessage = nullptr;
  engine::GameObject* knifeSelector = nullptr;
  engine::GameObject* gunSelector = nullptr;
  engine::GameObject* endSection = nullptr;

  int currentScore = 0;
  bool gameOver = false;
  int enemyCount = 0;

  static FT_Manager* myslf;

  static void AddScore(int pointsAdded);
  static void AddToEnemyCount();
  static void RemoveEnemy();
  static void RegisterPlayerDeath();
  static void SelectWeapon(FPlayerWeaponType weaponType);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
