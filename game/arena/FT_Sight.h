#pragma once
// An enemy's sight: the hero within 10 units, outside the 120° blind sector behind, with a clear line
// from eye height, makes the enemy inspect where he stands (every frame he stays in view).
#include "engine/physics/Layers.h"
#include "game/arena/FT_Sensor.h"

namespace game {

class FT_Sight : public FT_Sensor {
 public:
  static constexpr float SIGHT_DIRECT_ANGLE = 120;
  static constexpr float SIGHT_MAX_DISTANCE = 10;

  float height = 2;
  engine::LayerMask hitTestMask{};

 protected:
  void StartSensor() override {}
  void UpdateSensor() override { GetTargetInSight(); }

 private:
  void GetTargetInSight();
  bool TargetInSight(engine::GameObject& target, float distance);
};

}  // namespace game
