#include "game/board/MergeWeapon.h"

#include "engine/core/Numbers.h"
#include "engine/core/Scene.h"
#include "game/board/MergeManager.h"

namespace game {

namespace {

const Weapon* catalogueEntry(int32_t id) {
  return MergeManager::_instance ? MergeManager::_instance->entry(id) : nullptr;
}

float levelAsFloat(int32_t lv) { return static_cast<float>(lv); }

// A zero base stays zero even where the single-precision power has run out to infinity.
double scaled(double base, double factor) { return base == 0 ? 0 : base * factor; }

}  // namespace

std::string weaponLevelKey(int32_t id) { return "WEAPON_LEVEL" + std::to_string(id); }

int32_t readWeaponLevel(const engine::Preferences& prefs, int32_t id) {
  return prefs.getInt(weaponLevelKey(id), 1);
}

void MergeWeapon::Start() { SetWeapon(); }

void MergeWeapon::SetWeapon() { level = readWeaponLevel(scene().prefs(), id); }

// The bases are single-precision constants and the power is taken in single precision before
// it meets the 64-bit base number: the figures the player sees depend on it.
double MergeWeapon::GetPrice(int32_t lv) const {
  const Weapon* w = catalogueEntry(id);
  if (!w) return 0;
  return scaled(w->basePrice, engine::pow32(1.3f, levelAsFloat(lv))) / static_cast<double>(1.2f);
}

double MergeWeapon::GetDamage(int32_t lv, int32_t id) {
  const Weapon* w = catalogueEntry(id);
  if (!w) return 0;
  return scaled(w->baseDamage, engine::pow32(1.12f, levelAsFloat(lv)));
}

double MergeWeapon::GetAmmo(int32_t lv, int32_t id) {
  const Weapon* w = catalogueEntry(id);
  if (!w) return 0;
  return w->baseAmmo + static_cast<double>(lv / 2);
}

double MergeWeapon::GetProduction(int32_t lv) const {
  const Weapon* w = catalogueEntry(id);
  if (!w) return 0;
  return scaled(w->baseProduction, engine::pow32(1.15f, levelAsFloat(lv)));
}

int64_t MergeWeapon::SaleValue(int32_t id) {
  return engine::truncToInt64(engine::pow32(static_cast<float>(id), 3.f));
}

}  // namespace game
