/*
 * Turns a held press into forces on the car and puts the car back after a failure. Update samples
 * the press into move, and FixedUpdate applies it as a push on the ground or a torque in the air,
 * depending on the isGrounded flag kept by the collision callbacks. A fall or a roof landing
 * stores the failure point in endPos and then calls ReGeneration, which searches for ground from
 * there. StuntTrap can call it too.
 */
#include "game/toys/TouchHoldAccelerate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/toys/StuntTrap.h"

namespace game {

using engine::Vec3;

namespace {

bool isDomino(const engine::GameObject& go) {
  const StuntTrap* trap = go.get<StuntTrap>();
  return trap && trap->trapType == StuntTrap::TrapType::Domino;
}

}  // namespace

void TouchHoldAccelerate::Start() {
  rb = gameObject().get<engine::Rigidbody>();
  if (!rb) engine::log().info("The object requires a rigid body.");
  // Only the first child is looked at; without the detector there, roof landings go unnoticed.
  engine::Transform* first = transform().child(0);
  if (first && first->gameObject().name() == "FlipDetector")
    flipDecetor = &first->gameObject();
  else
    engine::log().info("There is no FlipDetector.");
  startPos = endPos = transform().position();
  isRespawn = true;
}

void TouchHoldAccelerate::Update() {
  if (transform().position().y < deadHeight) {
    // Must come before the call, because ReGeneration casts its rays relative to endPos.
    endPos = transform().position();
    ReGeneration(&gameObject());
  }
  const engine::Input& input = scene().system<engine::Input>();
  move = input.getMouseButton(0) ||
         (input.touchCount() == 1 && input.getTouch(0).phase == engine::Input::TouchPhase::Began);
}

void TouchHoldAccelerate::FixedUpdate() {
  if (!rb) return;
  const float dt = scene().fixedDeltaTime();
  const Vec3 forward = transform().forward(), right = transform().right();
  if (move && isGrounded) {
    // With speed 20 and a 0.02 s step this is an acceleration of 40.
    rb->addForce(forward * (speed * dt * 100), engine::ForceMode::Acceleration);
  } else if (move) {
    // Holding in the air turns the car ten times as hard as letting go turns it back. A car just
    // put back gets neither the return torque nor the back push, so it drops undisturbed.
    rb->addTorque(right * (rotationSpeed * dt * -100));
  } else if (!isGrounded && !isRespawn) {
    rb->addTorque(right * (rotationSpeed * dt * 10));
    rb->addForce(-forward * kBackPush);
  }
}

void TouchHoldAccelerate::OnCollisionEnter(const engine::Collision& c) {
  isGrounded = true;
  isRespawn = false;
  // Dominoes may touch the roof without counting as a failure.
  if (flipDecetor && c.own && c.own->gameObject().name() == flipDecetor->name() && !isDomino(c.otherObject())) {
    endPos = transform().position();
    ReGeneration(&gameObject());
  }
}

void TouchHoldAccelerate::OnCollisionStay(const engine::Collision&) { isGrounded = true; }

void TouchHoldAccelerate::OnCollisionExit(const engine::Collision&) { isGrounded = false; }

void TouchHoldAccelerate::ReGeneration(engine::GameObject*) {
  engine::PhysicsWorld& physics = scene().system<engine::PhysicsWorld>();
  // The course runs along +x at the start's depth: each ray looks for ground further back.
  Vec3 place = startPos;
  // Cleared first, so lastHit() is empty when no ray finds ground.
  hit = {};
  for (int i = 0; i < kRespawnRays; ++i) {
    // A failure at x = 50 probes x = 45, 40 and so on down to 0, from height 20 downward; the
    // nearest ground behind wins.
    const Vec3 from{endPos.x - kRayStep - kRayStep * static_cast<float>(i), kRayHeight, startPos.z};
    // Gems and finish lines are no ground.
    auto h = physics.raycast(from, {0, -1, 0}, maxDist, engine::LayerMask::defaultRaycast(),
                             engine::QueryTriggers::Ignore);
    // A trap is no place to land on, so the search goes on further back.
    if (!h || !h->gameObject() || h->gameObject()->get<StuntTrap>()) continue;
    hit = *h;
    // The object's own position, not the point hit: the car comes down over the piece's origin.
    const Vec3 ground = h->gameObject()->transform().position();
    // At the start's depth, not the hit object's plus it: off z = 0 that would leave the course.
    place = {ground.x, ground.y + kRespawnLift, startPos.z};
    break;
  }
  // No ground behind (a failure near the start): back to the start itself.
  if (rb) rb->stop();
  transform().setPosition(place);
  transform().setRotation(engine::Quat::angleAxis(90, Vec3::up()));
  // Holds until the next collision clears it.
  isRespawn = true;
}

}  // namespace game
