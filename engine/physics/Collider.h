#pragma once
// Collider components. A solid collider on an object with a Rigidbody, or below one, is part of that
// body; any other collider (and every trigger) is an object of its own that follows its transform.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);
  // Offset of the shape in the object's own space (scaled with it).
  Vec3 centre() const { return centre_; }
  void setCentre(Vec3 c);

  int layer() const;
  // The body this collider moves with (for a trigger: the nearest body above it), or null.
  Rigidbody* attachedRigidbody() const { return nearest_; }
  // World bounds as the physics world last placed the shape; empty while the collider is off.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape at the object's world scale.
  virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 worldScale) const = 0;
  // Infinite planes cannot be part of a moving body.
  virtual bool canJoinBody() const { return true; }
  // Setters call this: the shape is rebuilt at once when the collider takes part.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  bool trigger_ = false;
  Vec3 centre_{};

  PhysicsWorld* world_ = nullptr;  // set while it takes part
  int serial_ = 0;                 // order of first joining: the order of query results
  uint32_t slot_ = UINT32_MAX;     // place in the world's list
  bool inWorld_ = false;           // its shape is in the simulation (alone or in a body)
  bool shapeDirty_ = true;
  bool awake_ = false;             // moved at its last placing: it sleeps once it stays still
  Vec3 builtScale_{};
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // when it stands alone
  Rigidbody* host_ = nullptr;                  // when it is part of a body's compound
  Rigidbody* nearest_ = nullptr;
  GameObject* owner_ = nullptr;  // the object pairs are filtered by: the body's, or its own
  Collider* nextOnObject_ = nullptr;  // the next collider taking part on the same object
  uint64_t syncedVersion_ = 0;        // the transform's worldVersion() when last matched
  // Floats last: a sphere's radius fits in the padding after them, so colliders keep the size
  // (and the pool's size class) they had before the per-object chain.
  Vec3 syncedPos_{};
  Quat syncedRot_{};
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec3 size = Vec3::one(), Vec3 centre = {});
  Vec3 size() const { return size_; }
  void setSize(Vec3 s);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 worldScale) const override;

 private:
  Vec3 size_;
};

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, Vec3 centre = {});
  float radius() const { return radius_; }
  void setRadius(float r);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 worldScale) const override;

 private:
  float radius_;
};

class CapsuleCollider : public Collider {
 public:
  enum class Axis { X, Y, Z };
  // `height` is the whole length, caps included.
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.f, Axis axis = Axis::Y, Vec3 centre = {});
  float radius() const { return radius_; }
  float height() const { return height_; }
  Axis axis() const { return axis_; }
  void setRadius(float r);
  void setHeight(float h);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 worldScale) const override;

 private:
  float radius_, height_;
  Axis axis_;
};

// An infinite plane through the object (plus centre), facing the object's up axis: floors and walls.
class PlaneCollider : public Collider {
 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 worldScale) const override;
  bool canJoinBody() const override { return false; }
};

}  // namespace engine
