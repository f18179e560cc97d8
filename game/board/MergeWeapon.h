#pragma once
// A piece on the board: a weapon or an item, known by its weapon id. It arrives packed as a chest,
// is unpacked by a tap, then pays coins at a steady pace; its weapon window buys type levels and
// sells it.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Preferences.h"
#include "game/board/Weapon.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class WeaponWindow;

// Where the type level of an id is kept: "WEAPON_LEVEL7" for id 7.
std::string weaponLevelKey(int32_t id);
// The type level of an id; 1 while nothing was ever bought.
int32_t readWeaponLevel(const engine::Preferences& prefs, int32_t id);

class MergeWeapon : public engine::Component {
 public:
  // Seconds the payment pop-up stays up.
  static constexpr float kPopupSeconds = 0.6f;

  // A merge made a new best weapon (tier 3 or more).
  static inline engine::Event<> OnWeaponBest;

  int32_t id = 0;
  bool isUnpacked = false;
  engine::GameObject* unpackedObject = nullptr;
  engine::GameObject* chestObject = nullptr;
  engine::Image* weaponImage = nullptr;
  engine::Text* lvlText = nullptr;
  // Behind the tier label: black or white, whichever its colour reads on.
  engine::Image* tierBadge = nullptr;
  engine::GameObject* chestOpenEffect = nullptr;
  float timeToProduceCoins = 5;
  // Shown for each payment; its first text label gets the amount.
  engine::GameObject* productionAnimation = nullptr;

  void Start() override;
  void Update() override;

  // Unpacks a chest; nothing for a piece already unpacked.
  void OnClick();
  // The player's tap on the chest: unpacks it and announces the moment.
  void Unpack();
  // The merge step on the piece that stays: the next id, or false at the end of the catalogue.
  bool LevelUp();
  // Buys the next type level of this id for every piece of it; refused with a message when short.
  void LevelUpWeaponType();
  // Removes the piece, pays its sale value and closes the window.
  void SellWeapon();
  // Fills the weapon window for this piece and shows it (bound to a tap on the unpacked item).
  void OpenWeaponWindow();

  // The curves. The catalogue is the board manager's; an id it does not hold (or no board
  // manager at all) gives 0.
  // Price of the next type level, from this piece's entry.
  double GetPrice(int32_t lv) const;
  static double GetDamage(int32_t lv, int32_t id);
  static double GetAmmo(int32_t lv, int32_t id);
  // Coins per payment, from this piece's entry.
  double GetProduction(int32_t lv) const;
  // Coins a sold piece of `id` brings: id cubed, whatever the type level.
  static int64_t SaleValue(int32_t id);

  // The type level of `id` as last read by SetWeapon.
  int32_t typeLevel() const { return level; }
  float productionTime() const { return productionTimer; }

 private:
  // Refreshes the piece from its id: type level, picture, tier label.
  void SetWeapon();
  void SetWeaponWindow();
  engine::Sequence ProductionAnimation(int32_t amount);

  int32_t level = 1;
  engine::Ref<WeaponWindow> weaponWindow;
  float productionTimer = 0;
};

}  // namespace game
