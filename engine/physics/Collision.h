#pragma once
// What a contact callback and a query tell: the colliders, points, normals, distances.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vec3 point;
  Vec3 normal;           // pushes the own collider away from the other
  float separation = 0;  // negative while they overlap
};

// Handed to OnCollisionEnter/Stay/Exit of the components of one side. The pointers stay valid
// until the end of the frame (removal is flushed then).
struct Collision {
  Collider* own = nullptr;
  Collider* other = nullptr;
  std::vector<ContactPoint> contacts;  // empty for an end
  Vec3 relativeVelocity;               // own body's velocity minus the other's, before the step

  GameObject& otherObject() const;
  Rigidbody* otherRigidbody() const;
};

struct RaycastHit {
  Collider* collider = nullptr;  // null for "no hit"; point and normal are then zero
  Vec3 point;
  Vec3 normal;
  float distance = 0;

  GameObject* gameObject() const;
  Rigidbody* rigidbody() const;
};

struct Bounds {
  Vec3 min;
  Vec3 max;
  Vec3 centre() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
};

}  // namespace engine
