#pragma once
// The player's experience level: merges pay experience, each level pays coins and unlocks slots.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace game {

class LevelProgress : public engine::Component {
 public:
  static inline LevelProgress* _instance = nullptr;

  int32_t currentLevel = 1;
  engine::Text* levelText = nullptr;
  engine::Image* fillImage = nullptr;
  int64_t allXP = 16;
  int64_t currentXP = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // After every merge, with the id of the two pieces merged. At most one level per call.
  // Returns the experience the merge paid.
  int64_t AddXP(int32_t weaponId);

 private:
  static int64_t CalculateXpToNextLevel(int32_t level);
  void LevelUp();
  void SetUpBoard();
  void showLevel();
  void showFill();
};

}  // namespace game
