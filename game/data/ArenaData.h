#pragma once
// The arena's designer values (data/arena.json): the walled floor and its obstacles, the hero, the
// camera, the shots and every enemy with its weapon, idle state and post.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/arena/FT_Enemy.h"
#include "game/data/Loaded.h"

namespace game {

struct ArenaData {
  struct Box {
    float x = 0, z = 0;          // centre on the floor
    float width = 1, depth = 1;  // along x and z
  };
  struct Enemy {
    float x = 0, z = 0;
    float facing = 0;  // degrees about the vertical axis, 0 looks along +z
    FNPC_WeaponType weapon = FNPC_WeaponType::KNIFE;
    FNPC_EnemyState idle = FNPC_EnemyState::IDLE_ROAMER;
  };

  static constexpr size_t kMaxObstacles = 64;
  static constexpr size_t kMaxEnemies = 64;

  float floorWidth = 24, floorDepth = 40;
  float wallHeight = 4, wallThickness = 1;
  std::vector<Box> obstacles;

  engine::Vec3 heroStart{0, 0, -15};
  float moveSpeed = 10;
  int32_t playerHealth = 6;

  // The camera settles at the followed object plus 20 offsets.
  engine::Vec3 cameraOffset{0, 1.5f, 0};
  float fieldOfView = 60;

  float shotSpeed = 1.5f;  // per 60 Hz tick
  float shotLifeTime = 3;

  engine::Vec3 enemySpeed{6, 7, 16};  // patrol, roaming, inspecting
  float sightHeight = 2;
  std::vector<Enemy> enemies;
};

// `source` names the text in messages (the file's path). Never throws.
Loaded<ArenaData> parseArenaData(std::string_view text, const std::string& source);
Loaded<ArenaData> loadArenaData(const std::filesystem::path& file);

}  // namespace game
