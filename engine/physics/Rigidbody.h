#pragma once
// A simulated body. Dynamic bodies move by forces and velocity and write back to their transform;
// kinematic bodies follow their transform (or movePosition/moveRotation) and push dynamic ones.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // mass-scaled, over the step
  Acceleration,    // over the step, mass ignored
  Impulse,         // mass-scaled, at once
  VelocityChange,  // at once, mass ignored
};

// Bits of Rigidbody::constraints().
enum RigidbodyConstraints : uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float m);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  uint32_t constraints() const { return constraints_; }
  void setConstraints(uint32_t c);

  // World units per second; radians per second about each world axis.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  // Forces of every mode are gathered and applied at the next fixed step, then cleared.
  void addForce(Vec3 f, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 t, ForceMode mode = ForceMode::Force);
  // Zero velocity and spin, and drop the forces gathered so far.
  void stop();

  // The body's pose; the transform holds the same after each step.
  Vec3 position() const;
  Quat rotation() const;
  // Moves at the next step: a kinematic body sweeps there and pushes what is in the way; a dynamic
  // body is placed there and keeps its velocity.
  void movePosition(Vec3 p);
  void moveRotation(Quat q);

  bool isSleeping() const;
  void wakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;

  float mass_ = 1;
  bool kinematic_ = false;
  bool useGravity_ = true;
  uint32_t constraints_ = kFreezeNone;

  // Kept here while the body is not in a world, and as what it had before the step.
  Vec3 velocity_{}, angularVelocity_{};
  Vec3 force_{}, acceleration_{}, impulse_{}, velocityChange_{};
  Vec3 torque_{}, angularAcceleration_{}, torqueImpulse_{}, angularVelocityChange_{};
  std::optional<Vec3> movePosition_;
  std::optional<Quat> moveRotation_;

  PhysicsWorld* world_ = nullptr;
  int serial_ = 0;
  uint32_t slot_ = UINT32_MAX;       // place in the world's list
  std::vector<Collider*> followers_;  // colliders whose nearest body this is
  // Made when the body first needs an entry in Bullet's world (see PhysicsWorld::makeEntry).
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> children_;  // in the compound's child order
  bool massDirty_ = true;
  bool filterDirty_ = false;
  Vec3 syncedPos_{};
  Quat syncedRot_{};
  // While it takes part without an entry: the velocity of its last move, which Bullet's entry would
  // report, and whether that move's target is still to be written to the transform. Last, so the
  // step's fields sit where they did before.
  Vec3 moveVelocity_{}, moveSpin_{};
  bool moveToWrite_ = false;
};

}  // namespace engine
