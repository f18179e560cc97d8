#pragma once
// The window of one piece: tier, type level, price, production, damage and ammunition, with the
// level-up and sell buttons.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class MergeWeapon;

class WeaponWindow : public engine::Component {
 public:
  static inline WeaponWindow* _instance = nullptr;

  // The piece last filled in; empty once it is gone.
  engine::Ref<MergeWeapon> mW;
  engine::GameObject* weaponWindow = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* idText = nullptr;
  engine::Text* damageText = nullptr;
  engine::Text* damageNextText = nullptr;
  engine::Text* ammoText = nullptr;
  engine::Text* ammoNextText = nullptr;
  engine::Text* priceText = nullptr;
  engine::Text* productionText = nullptr;
  engine::Image* weaponImageWindow = nullptr;
  // In words: what the piece is and does, and what a sale pays. The damage and ammunition rows mean
  // nothing for an item and are hidden for one.
  engine::Text* lineText = nullptr;
  engine::Text* sellText = nullptr;
  engine::GameObject* damageRow = nullptr;
  engine::GameObject* ammoRow = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void LevelUpWeaponType();
  void SellWeapon();
  void Close();
};

}  // namespace game
