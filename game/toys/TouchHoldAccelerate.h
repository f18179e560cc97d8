#pragma once
// The stunt car: hold to push forward on the ground and to flip backwards in the air; a fall below
// `deadHeight` or a landing on the roof ("FlipDetector", its first child) puts it back on the course
// behind the point where it failed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class TouchHoldAccelerate : public engine::Component {
 public:
  static constexpr int kRespawnRays = 10;
  static constexpr float kRayHeight = 20;
  static constexpr float kRayStep = 5;
  static constexpr float kRespawnLift = 5;
  static constexpr float kBackPush = 6;

  bool isGrounded = false;
  float deadHeight = 0;
  float speed = 20;
  float rotationSpeed = 2;

  // Places the vehicle again; the argument is not used.
  void ReGeneration(engine::GameObject* _gameobject = nullptr);

  bool moving() const { return move; }
  bool respawning() const { return isRespawn; }
  engine::Vec3 startPosition() const { return startPos; }
  engine::Vec3 failurePosition() const { return endPos; }
  const engine::RaycastHit& lastHit() const { return hit; }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnCollisionStay(const engine::Collision& c) override;
  void OnCollisionExit(const engine::Collision& c) override;

 private:
  bool move = false;
  bool isRespawn = false;
  engine::Rigidbody* rb = nullptr;
  engine::GameObject* flipDecetor = nullptr;
  engine::Vec3 startPos{}, endPos{};
  engine::RaycastHit hit;
  float maxDist = 100;
};

}  // namespace game
