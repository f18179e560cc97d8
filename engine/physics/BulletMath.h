/*
 * Carries vectors, rotations and poses across to Bullet and back, and tells whether a pose has
 * really moved.
 */
#pragma once
// Conversions between the engine's vectors and Bullet's (inside engine/physics only).
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBt(const btQuaternion& q) { return Quat{q.x(), q.y(), q.z(), q.w()}.normalized(); }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }

// Compares component by component within 1e-5, so q and -q count as different although they are
// the same rotation; a NaN never matches.
inline bool samePose(Vec3 p, Quat q, Vec3 p0, Quat q0) {
  constexpr float kEps = 1e-5f;
  auto near = [](float a, float b) { return std::fabs(a - b) <= kEps; };
  return near(p.x, p0.x) && near(p.y, p0.y) && near(p.z, p0.z) && near(q.x, q0.x) && near(q.y, q0.y) &&
         near(q.z, q0.z) && near(q.w, q0.w);
}

}  // namespace engine
