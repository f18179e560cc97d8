#pragma once
// A moving obstacle of the stunt course, one component with eight kinds of motion, set off when the
// car leaves it. Per-frame rates (the fall's drop) step on a fixed 60 Hz tick.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/arena/ArenaTicks.h"

namespace game {

class TouchHoldAccelerate;

class StuntTrap : public engine::Component {
 public:
  enum class TrapType : int32_t { None = 0, Switch = 1, Fall = 2, Fan = 3, Revolving = 4, Domino = 5, Swing = 6, Slide = 7 };

  // Time (0 to 1) → drop per tick, straight lines between the keys; flat beyond the ends.
  struct Curve {
    std::vector<std::pair<float, float>> keys;
    float evaluate(float t) const;
  };

  static constexpr float kSameRotation = 0.999999f;
  static constexpr float kRevolvingWindow = 0.5f;
  static constexpr float kSwingWindow = 0.2f;
  static constexpr float kSlideWindow = 0.2f;
  static constexpr float kSamePosition = 9.9999994e-11f;

  TouchHoldAccelerate* tha = nullptr;
  StuntTrap* myTrap = nullptr;
  bool trapActivation = false;
  bool doNotTouch = false;
  TrapType trapType = TrapType::None;
  float speed = 1;
  float angle = 0;
  engine::Quat originAngle{}, targetAngle{};
  float interval = 1;
  float intervalTimer = 0;
  Curve curve;
  float curvePlayTime = 1;
  float curvePlayTimer = 0;
  float slideDist = 0;
  engine::Vec3 slideOffset{};
  engine::Vec3 originPos{}, targetPos{};

  // The angle between two rotations in degrees (0 when they are within the equality window).
  static float angleBetween(engine::Quat a, engine::Quat b);

  void Start() override;
  void Update() override;
  void OnCollisionExit(const engine::Collision& c) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void toggleRotation();
  void togglePosition();
  // Rests at an end for `interval`, then heads for the other end.
  bool rest(float dt);
  void revolve(float dt);
  void remove();

  ArenaTicks ticks_;
};

}  // namespace game
