/*
 * Moves the camera after its target in one of two modes, then handles the swing keys and steps a
 * swing under way. A swing changes only the offset, which the follow code reads on the next frame,
 * so the two never move the camera separately.
 */
#include "game/toys/FollowTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace game {

using engine::Quat;
using engine::Vec3;

namespace {

float yawOf(const Quat& q) {
  const Vec3 f = q * Vec3::forward();
  return std::atan2(f.x, f.z) * engine::kRadToDeg;
}

// `from` moved toward `to` by the fraction t along the shorter arc.
float lerpAngle(float from, float to, float t) {
  // The remainder lies between -360 and 360 and is folded to the shorter arc: from 350 to 10 it is
  // -340, folded to 20, and halfway gives 360.
  float d = std::fmod(to - from, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return from + d * t;
}

}  // namespace

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
  // The floor keeps the division below from reaching zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 change = current - target;
  const Vec3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  Vec3 out = target + (change + temp) * decay;
  // Never past the goal.
  if (dot(target - current, out - target) > 0) {
    out = target;
    velocity = {};
  }
  return out;
}

void FollowTarget::RotateAroundTarget(float angle) {
  // The goal is turned from the present offset, so finished swings add up: two of 45 degrees make
  // 90.
  goal_ = Quat::angleAxis(angle, Vec3::up()) * offsetPos;
  swingVelocity_ = {};
  smoothRotating = true;
}

void FollowTarget::swing(float angle) {
  if (!smoothRotating) RotateAroundTarget(angle);
}

void FollowTarget::stepSwing(float dt) {
  if (distance(offsetPos, goal_) > kSwingDone) {
    offsetPos = smoothDamp(offsetPos, goal_, swingVelocity_, smoothSpeed, dt);
    if (distance(offsetPos, goal_) > kSwingDone) return;
  }
  smoothRotating = false;
  // Landing exactly on the goal keeps small leftovers from building up over many swings.
  offsetPos = goal_;
}

void FollowTarget::LateUpdate() {
  const float dt = scene().deltaTime();
  if (target) {
    const engine::Transform& t = target->transform();
    if (camRotation) {
      const float yaw = lerpAngle(yawOf(transform().rotation()), yawOf(t.rotation()), engine::clamp01(smoothSpeed * dt));
      // Only the offset's z sets the distance here, negative being behind the target; its x is not
      // used, and the height is eased on its own below.
      Vec3 p = t.position() + Quat::angleAxis(yaw, Vec3::up()) * Vec3::forward() * offsetPos.z;
      p.y = transform().position().y +
            (t.position().y + offsetPos.y - transform().position().y) * engine::clamp01(moveSpeed * dt);
      transform().setPosition(p);
      transform().lookAt(t.position());
    } else {
      targetPos = t.position() + offsetPos;
      transform().setPosition(lerp(transform().position(), targetPos, engine::clamp01(moveSpeed * dt)));
      // Uses the position just set, so the camera aims from where it now stands.
      targetRotation = Quat::lookRotation(t.position() - transform().position());
      transform().setRotation(Quat::slerp(transform().rotation(), targetRotation, engine::clamp01(turnSpeed * dt)));
    }
  }
  // Both keys wait for a swing under way: two at once would pull the offset two ways for ever.
  const engine::Input& input = scene().system<engine::Input>();
  if (input.getKeyDown("g")) swing(kSwingAngle);
  if (input.getKeyDown("h")) swing(-kSwingAngle);
  if (smoothRotating) stepSwing(dt);
}

}  // namespace game
