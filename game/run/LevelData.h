#pragma once
// The level-data asset: one Wave record per run level, index 0 the tutorial run. Made by the
// designer (data/levels.json) and never changed while the game runs. Templates are template names.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct ZombiPrefab {
  std::vector<std::string> zombiPref;  // created in this order; its length is the kills needed
};

struct ChestsPrefab {
  // The first letter is the Cyrillic es (U+0441), as the designer's asset spells it.
  std::vector<std::string> сhestPref;
};

struct Wave {
  // Tile Level
  std::string startTile;
  std::vector<std::string> roadTile;
  std::string startFinish;
  // Zombi Checkpoints
  std::vector<ZombiPrefab> Checkpoints;
  // Chests Checkpoints
  std::vector<ChestsPrefab> CountChestsCheckpoints;
  // Zombis Health
  int32_t HealthZombiSmall = 10;
  int32_t HealthZombiMedium = 10;
  int32_t HealthZombiBig = 10;
  int32_t HealthZombiBoss = 10;
  // Bullet Damage, in the order of Bullet::BulletType
  int32_t damagePistol = 5;
  int32_t damageRevolverSnub = 5;
  int32_t damageRevolver = 5;
  int32_t damageShotgunSawed = 5;
  int32_t damageSubMGun = 5;
  int32_t damageRifleAssault01 = 5;
  int32_t damageShotgun = 5;
  int32_t damageRifleAssault02 = 5;
  int32_t damageRifleAssault03 = 5;
  int32_t damageRifleAssault04 = 5;
  int32_t damageSniperMil = 5;
  int32_t damageSniperLite = 5;
  int32_t damageMachineGun = 5;
  // Max Patron, by weapon id 0 to 12
  std::vector<int32_t> maxCauntPatron;
};

struct LevelDataShooter {
  static constexpr size_t kWeapons = 13;
  // The run level wraps from above 14 back to 1, so records 0 to 14 must exist.
  static constexpr size_t kLeastWaves = 15;
  std::vector<Wave> Waves;

  // Lookups that never reach past a list: null (or `fallback`) outside it.
  const Wave* wave(int32_t level) const;
  const ZombiPrefab* checkpoint(int32_t level, int32_t index) const;
  const ChestsPrefab* chests(int32_t level, int32_t index) const;
  // The full load of weapon `best` on `level`, 0 when either is out of range.
  int32_t maxPatron(int32_t level, int32_t best) const;
};

}  // namespace game
