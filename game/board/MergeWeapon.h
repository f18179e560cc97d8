#pragma once
// A piece on the board: a weapon or an item, known by its weapon id. So far: the id, the type
// level of that id and the stat curves; the rest of the piece is built on this.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Preferences.h"
#include "game/board/Weapon.h"

namespace game {

// Where the type level of an id is kept: "WEAPON_LEVEL7" for id 7.
std::string weaponLevelKey(int32_t id);
// The type level of an id; 1 while nothing was ever bought.
int32_t readWeaponLevel(const engine::Preferences& prefs, int32_t id);

class MergeWeapon : public engine::Component {
 public:
  int32_t id = 0;
  bool isUnpacked = false;

  void Start() override;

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

 private:
  // Reads the type level of the piece's id again.
  void SetWeapon();

  int32_t level = 1;
};

}  // namespace game
