#pragma once
// A camera that follows a target: trailing behind its heading (`camRotation`) or at a fixed offset,
// and swinging the offset 45 degrees around it on G and H (or the two on-screen buttons).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class FollowTarget : public engine::Component {
 public:
  static constexpr float kSwingAngle = 45;
  static constexpr float kSwingDone = 0.02f;

  engine::GameObject* target = nullptr;
  engine::Vec3 offsetPos{};
  float moveSpeed = 5;
  float turnSpeed = 10;
  float smoothSpeed = 0.5f;
  bool camRotation = false;
  engine::Quat targetRotation{};
  engine::Vec3 targetPos{};
  bool smoothRotating = false;

  // Starts a swing of the offset by `angle` degrees about the world's up axis.
  void RotateAroundTarget(float angle);
  // The keys' and buttons' way in: ignored while a swing is under way.
  void swing(float angle);

  void LateUpdate() override;

 private:
  void stepSwing(float dt);

  engine::Vec3 goal_{};
  engine::Vec3 swingVelocity_{};
};

// A critically damped spring toward `target`, as the camera's swing uses it; `velocity` carries over.
engine::Vec3 smoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float smoothTime, float dt);

}  // namespace game
