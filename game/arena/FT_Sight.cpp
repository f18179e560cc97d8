/*
 * Looks for the hero each frame and hands his position to the enemy. Colliders within range are
 * filtered by tag, then by angle, and last by a ray from the eye, so the ray is cast only for a
 * tagged object at a fitting angle.
 */
#include "game/arena/FT_Sight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/arena/FT_Enemy.h"

namespace game {

namespace {

// Unsigned angle in degrees; 0 when either vector is (nearly) zero.
float angleBetween(engine::Vec3 a, engine::Vec3 b) {
  const double denom = std::sqrt(static_cast<double>(a.sqrLength()) * b.sqrLength());
  if (denom < 1e-15) return 0;
  // Rounding can push the quotient slightly past 1, where acos would give NaN.
  const double c = std::clamp(static_cast<double>(dot(a, b)) / denom, -1.0, 1.0);
  return static_cast<float>(std::acos(c) * 180.0 / 3.14159265358979323846);
}

}  // namespace

void FT_Sight::GetTargetInSight() {
  if (!npcBase) return;
  engine::PhysicsWorld& physics = scene().system<engine::PhysicsWorld>();
  const engine::Vec3 from = transform().position(), forward = transform().forward();
  for (engine::Collider* c : physics.overlapSphere(from, SIGHT_MAX_DISTANCE)) {
    engine::GameObject& go = c->gameObject();
    // The tag first: it is the cheap half of the test, and most colliders around are walls.
    if (!go.compareTag("Player")) continue;
    const engine::Vec3 d = go.transform().position() - from;
    // The angle is measured to either side of forward, so a limit of 120 covers 240 degrees in
    // all.
    if (!(angleBetween(d, forward) < SIGHT_DIRECT_ANGLE) || !TargetInSight(go, SIGHT_MAX_DISTANCE)) continue;
    npcBase->SetTargetPos(go.transform().position());
  }
}

bool FT_Sight::TargetInSight(engine::GameObject& target, float distance) {
  const engine::Vec3 eye = transform().position() + engine::Vec3{0, height, 0};
  auto hit = scene().system<engine::PhysicsWorld>().raycast(eye, target.transform().position() - eye, distance,
                                                             hitTestMask);
  return hit && hit->gameObject() == &target;
}

}  // namespace game
