#pragma once
// The toys' designer values (data/toys.json): the stunt course with its ground, traps and gems, the
// steering course, the lane runner's track, the free roam's walker and camera, the target's levels.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/Loaded.h"
#include "game/toys/StuntTrap.h"

namespace game {

struct ToysData {
  static constexpr size_t kMaxPieces = 64;
  static constexpr size_t kMaxKeys = 16;
  static constexpr size_t kMaxLevels = 16;

  struct Ground {
    float x = 0, y = 0;  // centre of the top face
    float length = 10;   // along x
    float tilt = 0;      // degrees; a ramp rises toward +x
  };
  struct Trap {
    StuntTrap::TrapType kind = StuntTrap::TrapType::None;
    float x = 0, y = 0;
    float speed = 1, angle = 0, interval = 1;
    engine::Vec3 slideOffset{};
    bool doNotTouch = false;
  };
  struct Stunt {
    float deadHeight = -10, speed = 20, rotationSpeed = 2;
    engine::Vec3 start{0, 2, 0};
    float width = 6;  // of every ground piece, along z
    std::vector<Ground> ground;
    std::vector<Trap> traps;
    std::vector<std::pair<float, float>> fallCurve;  // time → drop a tick
    float curvePlayTime = 1;
    std::vector<engine::Vec3> gems;
    float endLine = 100;  // x
  } stunt;
  struct Steering {
    float length = 200, width = 16;
    float steeringAngle = 10, steeringSpeed = 1, driftAngle = 45;
    float power = 1, jumpPower = 2, limitVelocity = 10;
    float goal = 180;  // x
  } steering;
  struct Runner {
    float speed = 10, jumpHeight = 1, laneGap = 1;
    float scrollSpeed = 1, tileSizeZ = 1;
    int32_t trackPiece = 2;
    float gemCost = 1;
  } runner;
  struct FreeRoam {
    float velocity = 5, turnSpeed = 10;
    engine::Vec3 offset{0, 6, -9};
    float moveSpeed = 5, cameraTurnSpeed = 10, smoothSpeed = 0.5f;
    float size = 40;  // the square meadow's side
  } freeRoam;
  struct TargetLevel {
    float rotationSpeed = 90;
    std::string bg;  // picture key
    bool isBoss = false;
    int32_t throws = 5;  // stuck throws that clear the level
  };
  struct Target {
    float throwSpeed = 20;
    std::vector<TargetLevel> levels;
  } target;
};

// `source` names the text in messages (the file's path). Never throws.
Loaded<ToysData> parseToysData(std::string_view text, const std::string& source);
Loaded<ToysData> loadToysData(const std::filesystem::path& file);

}  // namespace game
