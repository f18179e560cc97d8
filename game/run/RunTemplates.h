#pragma once
// The names of the run's templates that the level data may name: the track pieces (and how many
// checkpoints each carries) and one chest per chest kind. Zombie templates come from data/run.json.
#include <array>
#include <string>
#include <string_view>

namespace game::run_templates {

struct TileKind {
  std::string_view name;
  int checkpoints;  // checkpoints the piece carries
};

inline constexpr std::string_view kStart = "Tile.Start";
inline constexpr std::string_view kStartZombiLevel = "Tile.StartZombiLevel";  // with the zombie-level marker
inline constexpr std::string_view kRoad = "Tile.Road";
inline constexpr std::string_view kRoadCheckpoint = "Tile.RoadCheckpoint";            // spawn point
inline constexpr std::string_view kRoadCheckpointWaves = "Tile.RoadCheckpointWaves";  // wave spawner
inline constexpr std::string_view kFinish = "Tile.Finish";

inline constexpr std::array<TileKind, 6> kTiles{{{kStart, 0},
                                                 {kStartZombiLevel, 0},
                                                 {kRoad, 0},
                                                 {kRoadCheckpoint, 1},
                                                 {kRoadCheckpointWaves, 1},
                                                 {kFinish, 0}}};

// What a checkpoint creates 9 units further on.
inline constexpr std::string_view kRenderPointSpawn = "RenderPoint.Spawn";
inline constexpr std::string_view kRenderPointWaves = "RenderPoint.Waves";

// Shots and effects.
inline std::string bullet(int weapon) { return "Bullet." + std::to_string(weapon); }
inline constexpr std::string_view kMuzzleFlash = "Effect.MuzzleFlash";
inline constexpr std::string_view kBulletHit = "Effect.BulletHit";
inline constexpr std::string_view kZombiDeath = "Effect.ZombiDeath";
inline constexpr std::string_view kChestBurst = "Effect.ChestBurst";

// "Chest.Weapon" ... "Chest.ArmorChest3", one per chest kind, in the kinds' order.
inline std::string chest(std::string_view kind) { return "Chest." + std::string(kind); }

// Pieces that carry checkpoints, -1 for a name that is no piece.
inline int checkpointsOf(std::string_view tile) {
  for (const TileKind& t : kTiles)
    if (t.name == tile) return t.checkpoints;
  return -1;
}

}  // namespace game::run_templates
