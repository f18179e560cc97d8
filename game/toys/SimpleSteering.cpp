/*
 * Drives a car from the horizontal axis and the space key. The collision callbacks keep isGround
 * and respawn, and FixedUpdate steers and pushes only while the first is set and the second is
 * clear. FixedUpdate leaves the turn rate it used in m_EulerAngleVelocity, from which Update
 * decides whether skid trails are laid or let go. Start must run first, since it fetches the
 * rigidbody and derives the squared speed limit.
 */
#include "game/toys/SimpleSteering.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/toys/StuntTrap.h"

namespace game {

using engine::Quat;
using engine::Vec3;

void SimpleSteering::SetMaxVelocity(float v) {
  // The two fields must change together: FixedUpdate tests the squared limit but scales the
  // velocity by the plain one.
  limitVelocity = v;
  sqrMaxVelocity = v * v;
}

void SimpleSteering::Start() {
  // Steering stays off until the first collision clears this.
  respawn = true;
  rb = gameObject().get<engine::Rigidbody>();
  sqrMaxVelocity = limitVelocity * limitVelocity;
}

void SimpleSteering::turnAbout(Vec3 pivot, Vec3 axis, float degrees) {
  // The turn multiplies from the left, so the axis is in world space. Position and rotation get
  // the same turn, which keeps the pivot fixed relative to the car: 2 degrees about a point 1 unit
  // behind lifts the car by about 0.035.
  const Quat q = Quat::angleAxis(degrees, axis);
  transform().setPosition(pivot + q * (transform().position() - pivot));
  transform().setRotation(q * transform().rotation());
}

void SimpleSteering::Wheelie() {
  turnAbout(transform().position() - transform().forward() * kWheelieBack, Vec3::forward(), kWheelieTurn);
}

void SimpleSteering::CallSkid() {
  if (skidTrail.empty()) return;
  for (engine::GameObject* anchor : {frontSkidPos, rearSkidPos}) {
    if (!anchor) continue;
    engine::GameObject* trail = scene().templates().create(skidTrail, scene());
    if (!trail) continue;
    trail->transform().setPosition(anchor->transform().position());
    trail->transform().setRotation(Quat::identity());
    trail->setParent(anchor, true);
    // Remembered so that Update can detach the trail later; a list that isn't empty also stops
    // Update from laying more.
    skids.push_back(trail);
  }
}

void SimpleSteering::Update() {
  const engine::Input& input = scene().system<engine::Input>();
  const int ticks = ticks_.advance(scene().deltaTime());
  if (input.getKey("space"))
    for (int i = 0; i < ticks; ++i)
      turnAbout(transform().position() - transform().forward(), -transform().right(), kTiltPerTick);
  // The impulse grows with the current speed: at speed 10 and jumpPower 2 it is 20, and a car at
  // rest gets none.
  if (input.getKeyUp("space") && rb) {
    const Vec3 dir = Quat::angleAxis(kJumpTurn, Vec3::forward()) * transform().forward();
    rb->addForce(dir * (rb->velocity().length() * jumpPower), engine::ForceMode::Impulse);
  }
  // With a positive steeringSpeed this compares the steered angle with driftAngle: a steeringAngle
  // of 60 and a driftAngle of 45 start skids at an axis value of 0.75.
  if (m_EulerAngleVelocity.length() < steeringSpeed * driftAngle) {
    for (engine::GameObject* s : skids)
      if (s && !s->isDestroyed()) s->setParent(nullptr, true);
    skids.clear();
  } else if (skids.empty()) {
    CallSkid();
  }
}

void SimpleSteering::FixedUpdate() {
  const engine::Input& input = scene().system<engine::Input>();
  const float h = input.getAxis("Horizontal");
  const float steer = inverseControl ? h : -h;
  if (bodyTilt && tiltBody)
    tiltBody->transform().setLocalRotation(Quat::angleAxis(steer * steeringAngle * 0.5f, Vec3::forward()));
  if (!rb) return;
  if (isGround && !respawn) {
    // Full right input gives steer = -1, so with the defaults the car yaws at 10 degrees a second
    // and its push bends 10 degrees the same way.
    m_EulerAngleVelocity = {0, -steer * steeringAngle * steeringSpeed, 0};
    const float dt = scene().fixedDeltaTime();
    rb->moveRotation(rb->rotation() * Quat::euler(m_EulerAngleVelocity * dt));
    const Vec3 push = Quat::angleAxis(-steer * steeringAngle, Vec3::up()) * transform().forward();
    rb->addForce(push * power);
  }
  const Vec3 v = rb->velocity();
  // Only the length is cut, the direction stays. A limit of 0 halts the car at every step.
  if (v.sqrLength() > sqrMaxVelocity) rb->setVelocity(v.normalized() * limitVelocity);
  if (speedometer) {
    char text[32];
    std::snprintf(text, sizeof text, "%06.2f", static_cast<double>(rb->velocity().length()));
    speedometer->setText(text);
  }
}

void SimpleSteering::OnCollisionEnter(const engine::Collision& c) {
  isGround = true;
  respawn = false;
  const StuntTrap* trap = c.otherObject().get<StuntTrap>();
  const bool domino = trap && trap->trapType == StuntTrap::TrapType::Domino;
  // Landing on the flip detector rights the car, except on a domino. Setting respawn again holds
  // the steering back until the next collision.
  if (flipDetector && c.own && c.own->gameObject().name() == flipDetector->name() && !domino) {
    if (rb) rb->stop();
    transform().setPosition(transform().position() + Vec3{0, kFlipLift, 0});
    transform().setRotation(Quat::angleAxis(90, Vec3::up()));
    respawn = true;
  }
}

void SimpleSteering::OnCollisionStay(const engine::Collision&) { isGround = true; }

void SimpleSteering::OnCollisionExit(const engine::Collision&) { isGround = false; }

void SimpleSteering::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (go.name() != "Goal") return;
  if (engine::Transform* first = go.transform().child(0))
    if (auto* fx = first->gameObject().get<engine::ParticleEffect>(); fx && !fx->isPlaying()) fx->play();
  power = 0;
}

}  // namespace game
