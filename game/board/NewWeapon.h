#pragma once
// The reveal window of a new best weapon.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class NewWeapon : public engine::Component {
 public:
  static inline NewWeapon* _instance = nullptr;

  engine::Image* weaponImage = nullptr;
  engine::GameObject* window = nullptr;
  // Names the weapon and its tier.
  engine::Text* lineText = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // Shows the picture of the weapon now under "BEST_WEAPON".
  void ShowNewWeapon();
  void DisableWindow();
};

}  // namespace game
