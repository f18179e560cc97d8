#pragma once
// The upgrade shop: better weapons and faster chests, bought with coins, each with its own level.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}

namespace game {

class UpgradeShop : public engine::Component {
 public:
  static inline UpgradeShop* _instance = nullptr;

  engine::Text* betterWeaponsLevelText = nullptr;
  engine::Text* betterWeaponsPriceText = nullptr;
  engine::Text* betterWeapons1Text = nullptr;
  engine::Text* betterWeapons2Text = nullptr;
  int32_t betterWeaponsLevel = 0;
  int64_t betterWeaponsPrice = 0;
  int32_t betterWeaponsValue = 0;
  engine::Text* fasterChestsLevelText = nullptr;
  engine::Text* fasterChestsPriceText = nullptr;
  engine::Text* fasterChests1Text = nullptr;
  engine::Text* fasterChests2Text = nullptr;
  int32_t fasterChestsLevel = 0;
  int64_t fasterChestsPrice = 0;
  float fasterChestsValue = 15;
  // The faster-chests buy button: switched off once the upgrade is complete.
  engine::Button* fasterChestsButton = nullptr;

  // Shown on the faster-chests row once another level would not shorten the countdown.
  static constexpr const char* kCompleteText = "Complete";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void BuyBetterWeapons();
  void BuyFasterChests();
  // Whether another faster-chests level would change nothing (from level 70 on).
  bool fasterChestsComplete() const;

 private:
  void SetBetterWeapons();
  void SetFasterChests();
  // Pays `price` and returns true, or shows the refusal.
  bool pay(int64_t price);
};

}  // namespace game
