#pragma once
// One entry of the weapon choice panel: picture, damage and ammunition at the type level, chosen mark.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
class GameObject;
}  // namespace engine

namespace game {

struct Weapon;

class ChooseWeapon : public engine::Component {
 public:
  int32_t id = 0;
  engine::Image* weaponImage = nullptr;
  engine::Text* damageText = nullptr;
  engine::Text* ammoText = nullptr;
  engine::GameObject* selectedImage = nullptr;

  void Start() override;
  void OnEnable() override;

  // Listed only up to the best weapon reached by merging.
  void CheckAvailablity();
  void SelectWeapon();

 private:
  const Weapon* weapon = nullptr;
};

}  // namespace game
