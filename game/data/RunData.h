#pragma once
// The run's tuning (data/run.json): the hero's attack distance, the camera's follow speed, each
// weapon's gun and bullet, the zombie templates, the spawn point's radii and the wave spawner's pauses.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Loaded.h"

namespace game {

struct GunDef {
  float fireRate = 0.5f;      // least seconds between two shots
  float speedBullet = 30;     // units per second
  float destroyBullet = 1;    // seconds a bullet flies
};

struct ZombieDef {
  std::string name;           // its template name, as the level data writes it
  int32_t zombiType = 0;      // 0 small, 1 medium, 2 big, 3 boss
  bool tutorial = false;      // the tutorial's twin, which carries its own chest index
  int32_t zombiId = 0;        // the tutorial twin's chest index
  float speedZombi = 1.5f;
  float moveDistanceZombi = 14;
  float size = 1;             // its collider's scale: a capsule of radius 0.5 and height 2 at 1
  std::string model;          // the model it shows
};

struct RunData {
  float attackDist = 7;
  float camPositionSpeed = 8;
  std::vector<GunDef> guns;   // by weapon id 0 to 12
  std::vector<ZombieDef> zombies;
  float spawnRadius = 4;
  float agentRadius = 1.5f;
  float timeSpawnZombi = 1.5f;
  float startWave = 1;
  float waitWave = 2;
  int32_t radiusSpawn = 4;
  float effectSeconds = 1;    // how long hit, death and burst effects stay

  const ZombieDef* zombie(std::string_view name) const;
};

// `source` names the text in messages (the file's path). Never throws.
Loaded<RunData> parseRunData(std::string_view text, const std::string& source);
Loaded<RunData> loadRunData(const std::filesystem::path& file);

}  // namespace game
