#pragma once
// A character that walks in eight directions relative to the camera on fully pressed keys; behind a
// trailing camera the sideways keys turn it instead. The turn (1.5 degrees a frame) steps on a fixed
// 60 Hz tick.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/arena/ArenaTicks.h"

namespace engine {
class GameObject;
}

namespace game {

class FollowTarget;

class EightDirectionMovement : public engine::Component {
 public:
  static constexpr float kTurnPerTick = 1.5f;

  float velocity = 5;
  float turnSpeed = 10;
  engine::Vec2 input{};
  float angle = 0;
  engine::Quat targetRotation{};
  engine::GameObject* cam = nullptr;
  FollowTarget* ft = nullptr;

  void Start() override;
  void Update() override;

 private:
  ArenaTicks ticks_;
};

}  // namespace game
