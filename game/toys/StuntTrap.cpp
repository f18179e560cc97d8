/*
 * Moves one obstacle according to its trapType once something has left its collider or trigger.
 * Start records the resting pose and derives the far end from angle and slideOffset; Update then
 * steers the transform toward targetAngle or targetPos. Revolving, Swing and Slide wait at an end
 * through rest() and then swap the target, so they shuttle for good. Fall and Domino instead
 * destroy the object below the car's deadHeight, which needs the car found in Start.
 */
#include "game/toys/StuntTrap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/toys/TouchHoldAccelerate.h"

namespace game {

using engine::Quat;
using engine::Vec3;

namespace {

float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quat nlerp(Quat a, Quat b, float t) {
  // A quaternion and its negative are the same rotation; flipping one takes the shorter way round.
  if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
}

}  // namespace

// Keys must be in ascending time order. With keys (0, 0) and (1, 0.2), t = 0.5 gives 0.1; no keys
// at all give 0.
float StuntTrap::Curve::evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    const auto [t1, v1] = keys[i];
    if (t <= t1) {
      const auto [t0, v0] = keys[i - 1];
      return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
    }
  }
  return keys.back().second;
}

float StuntTrap::angleBetween(Quat a, Quat b) {
  // The dot product is the cosine of half the angle, hence the doubling: for 90 degrees it is
  // about 0.707, whose arc cosine is 45. The absolute value makes both signs of a quaternion count
  // as one rotation. Angles under roughly 0.16 degrees come out as 0.
  const float d = std::fabs(dot(a, b));
  return d > kSameRotation ? 0.f : 2.f * std::acos(std::min(d, 1.f)) * engine::kRadToDeg;
}

void StuntTrap::Start() {
  if (engine::GameObject* car = scene().find("DummyCar")) tha = car->get<TouchHoldAccelerate>();
  myTrap = this;
  originAngle = transform().rotation();
  // Multiplied from the right, so the turn is about the trap's own z axis, however it is placed.
  targetAngle = originAngle * Quat::angleAxis(angle, Vec3::forward());
  originPos = transform().position();
  targetPos = originPos + slideOffset;
}

void StuntTrap::OnCollisionExit(const engine::Collision& c) {
  trapActivation = true;
  engine::GameObject& other = c.otherObject();
  if (doNotTouch && other.compareTag("Player") && tha) {
    tha->ReGeneration(&gameObject());
    engine::log().info("doNotTouch True tag " + other.tag());
  }
  auto* body = gameObject().get<engine::Rigidbody>();
  // A domino stands kinematic until touched; from then on physics topples it.
  if (trapType == TrapType::Domino && body && body->isKinematic()) body->setKinematic(false);
}

void StuntTrap::OnTriggerExit(engine::Collider& other) {
  engine::log().info("other" + other.gameObject().name());
  trapActivation = true;
}

void StuntTrap::toggleRotation() {
  targetAngle = dot(targetAngle, originAngle) > kSameRotation ? originAngle * Quat::angleAxis(angle, Vec3::forward())
                                                              : originAngle;
}

void StuntTrap::togglePosition() {
  // Compares squared lengths, so the limit is about 0.00001 units. A target away from the origin
  // means the trap was out, and it heads home.
  targetPos = (targetPos - originPos).sqrLength() >= kSamePosition ? originPos : originPos + slideOffset;
}

bool StuntTrap::rest(float dt) {
  // With interval 1 and frames of 0.25 s the fifth call returns true, as the sum must exceed the
  // interval. The reset readies the timer for the next stop.
  intervalTimer += dt;
  if (intervalTimer <= interval) return false;
  intervalTimer = 0;
  return true;
}

void StuntTrap::revolve(float dt) {
  const float step = speed * dt;
  // How far the stop lies ahead along the turn (the trap only turns about its own z).
  const Quat q = transform().rotation().conjugate() * targetAngle;
  // The doubled arc tangent lies between -360 and 360, so adding 720 before the remainder keeps
  // the result from 0 up to 360: a stop at -90 lies 270 ahead. The trap never reverses, so with
  // angle 90 and a positive speed it goes out over 90 degrees and returns over the other 270.
  float ahead = std::fmod(2.f * std::atan2(q.z, q.w) * engine::kRadToDeg + 720.f, 360.f);
  if (step < 0) ahead = 360.f - ahead;
  // A step past the stop would leave its window and spin for ever: land on it instead.
  if (angleBetween(transform().rotation(), targetAngle) >= kRevolvingWindow && ahead > std::fabs(step)) {
    transform().rotate({0, 0, step});
    return;
  }
  transform().setRotation(targetAngle);
  if (rest(dt)) toggleRotation();
}

void StuntTrap::remove() { scene().destroy(&gameObject()); }

void StuntTrap::Update() {
  const int ticks = ticks_.advance(scene().deltaTime());
  if (!trapActivation || !myTrap) return;
  const float dt = scene().deltaTime();
  switch (myTrap->trapType) {
    case TrapType::None: break;
    case TrapType::Switch:
      // Each frame covers a share of what remains (speed 5 at 0.02 s is a tenth), so the turn
      // slows toward its end. Arrival clears the activation, and the target isn't swapped.
      if (dot(transform().rotation(), targetAngle) > kSameRotation)
        trapActivation = false;
      else
        transform().setRotation(Quat::slerp(transform().rotation(), targetAngle, engine::clamp01(speed * dt)));
      break;
    case TrapType::Fall:
      for (int i = 0; i < ticks; ++i) {
        // The curve gives a distance per tick, not a height, so the drops add up. After
        // curvePlayTime the last key's value goes on applying.
        transform().translate({0, -curve.evaluate(curvePlayTimer / curvePlayTime), 0}, true);
        curvePlayTimer += 1.f / static_cast<float>(ArenaTicks::kRate);
      }
      // Without the car there is no height to vanish at.
      if (tha && transform().position().y <= tha->deadHeight) remove();
      break;
    case TrapType::Fan: transform().rotate({0, 0, speed * dt}); break;
    case TrapType::Revolving: revolve(dt); break;
    case TrapType::Domino: {
      auto* body = gameObject().get<engine::Rigidbody>();
      // The height counts only once a touch has released the body to physics.
      if (tha && body && !body->isKinematic() && transform().position().y < tha->deadHeight) remove();
      break;
    }
    case TrapType::Swing:
      // The easing only creeps up on the target, so the last 0.2 degrees are snapped before the
      // rest begins.
      if (angleBetween(transform().rotation(), targetAngle) >= kSwingWindow) {
        transform().setRotation(nlerp(transform().rotation(), targetAngle, engine::clamp01(speed * dt)));
      } else {
        transform().setRotation(targetAngle);
        if (rest(dt)) toggleRotation();
      }
      break;
    case TrapType::Slide:
      // Unlike the turning traps it rests where it is within 0.2 units, without snapping to the
      // end.
      if (distance(transform().position(), targetPos) < kSlideWindow) {
        if (rest(dt)) togglePosition();
      } else {
        transform().setPosition(lerp(transform().position(), targetPos, engine::clamp01(speed * dt)));
      }
      break;
    default: engine::log().error("Unrecognized Option"); break;
  }
}

}  // namespace game
