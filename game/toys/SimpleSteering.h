#pragma once
// The steering car: the horizontal axis turns it and bends its push, space tilts the nose up and its
// release jumps, skid marks are laid past the drift angle, the speed is capped and shown, and the
// "Goal" lets it coast to a stop. The tilt (2 degrees a frame) steps on a fixed 60 Hz tick.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/arena/ArenaTicks.h"

namespace engine {
class GameObject;
class Rigidbody;
class Text;
}  // namespace engine

namespace game {

class SimpleSteering : public engine::Component {
 public:
  static constexpr float kTiltPerTick = 2;
  static constexpr float kJumpTurn = 30;
  static constexpr float kFlipLift = 5;
  static constexpr float kWheelieTurn = 1;
  // The wheelie turns about a point this far behind the car.
  static constexpr float kWheelieBack = 0.6f;

  bool isGround = false;
  bool inverseControl = false;
  bool respawn = false;
  bool bodyTilt = false;
  engine::Rigidbody* rb = nullptr;
  engine::Vec3 m_EulerAngleVelocity{};
  float steeringAngle = 10;
  float steeringSpeed = 1;
  float driftAngle = 45;
  float power = 1;
  float jumpPower = 2;
  float limitVelocity = 0;
  float sqrMaxVelocity = 0;
  engine::GameObject* tiltBody = nullptr;
  engine::GameObject* flipDetector = nullptr;
  std::string skidTrail;  // template name
  engine::GameObject* frontSkidPos = nullptr;
  engine::GameObject* rearSkidPos = nullptr;
  std::vector<engine::GameObject*> skids;
  engine::Text* speedometer = nullptr;

  void SetMaxVelocity(float v);
  void CallSkid();
  void Wheelie();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnCollisionStay(const engine::Collision& c) override;
  void OnCollisionExit(const engine::Collision& c) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void turnAbout(engine::Vec3 pivot, engine::Vec3 axis, float degrees);

  ArenaTicks ticks_;
};

}  // namespace game
