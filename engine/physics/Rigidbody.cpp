#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (world_) world_->leave(*this);
}

void Rigidbody::setMass(float m) {
  // NaN or infinity gives 1; zero and negative masses are raised to 1e-7, so mass_ stays positive.
  mass_ = std::isfinite(m) ? std::max(m, 1e-7f) : 1.f;
  massDirty_ = true;
}

void Rigidbody::setKinematic(bool on) {
  if (kinematic_ == on) return;
  kinematic_ = on;
  massDirty_ = filterDirty_ = true;
  // A moving body takes velocities and forces from now on, before the step that files it.
  if (!on && world_ && !body_) world_->makeEntry(*this);
}

void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  // A sleeping body would otherwise hang where it is after gravity is switched on.
  wakeUp();
}

void Rigidbody::setConstraints(uint32_t c) {
  constraints_ = c;
  massDirty_ = true;
}

Vec3 Rigidbody::velocity() const {
  return body_ ? fromBt(body_->getLinearVelocity()) : world_ ? moveVelocity_ : velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
  if (!finite(v)) return;
  // Stored for a kinematic body too, though velocity() reads the Bullet body whenever there is
  // one.
  velocity_ = v;
  if (body_ && !kinematic_) {
    body_->setLinearVelocity(toBt(v));
    wakeUp();
  }
}

Vec3 Rigidbody::angularVelocity() const {
  return body_ ? fromBt(body_->getAngularVelocity()) : world_ ? moveSpin_ : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  if (!finite(w)) return;
  angularVelocity_ = w;
  if (body_ && !kinematic_) {
    body_->setAngularVelocity(toBt(w));
    wakeUp();
  }
}

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
  // One NaN would stick in the sum, so such input is dropped. Calls add up per mode: forces
  // (1,0,0) and (2,0,0) leave (3,0,0) in force_.
  if (!finite(f)) return;
  switch (mode) {
    case ForceMode::Force: force_ += f; break;
    case ForceMode::Acceleration: acceleration_ += f; break;
    case ForceMode::Impulse: impulse_ += f; break;
    case ForceMode::VelocityChange: velocityChange_ += f; break;
  }
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
  if (!finite(t)) return;
  switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    case ForceMode::Acceleration: angularAcceleration_ += t; break;
    case ForceMode::Impulse: torqueImpulse_ += t; break;
    case ForceMode::VelocityChange: angularVelocityChange_ += t; break;
  }
}

void Rigidbody::stop() {
  force_ = acceleration_ = impulse_ = velocityChange_ = {};
  torque_ = angularAcceleration_ = torqueImpulse_ = angularVelocityChange_ = {};
  velocity_ = angularVelocity_ = moveVelocity_ = moveSpin_ = {};
  if (body_) {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->clearForces();
  }
}

Vec3 Rigidbody::position() const {
  if (body_) return fromBt(body_->getWorldTransform().getOrigin());
  return world_ ? syncedPos_ : transform().position();  // without an entry: the pose of the last step
}

Quat Rigidbody::rotation() const {
  if (body_) return fromBt(body_->getWorldTransform().getRotation());
  return world_ ? syncedRot_ : transform().rotation();
}

void Rigidbody::movePosition(Vec3 p) {
  // The last finite target wins; requests replace each other instead of adding up.
  if (finite(p)) movePosition_ = p;
}

void Rigidbody::moveRotation(Quat q) {
  if (std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w))
    moveRotation_ = q.normalized();
}

bool Rigidbody::isSleeping() const { return body_ && !body_->isActive(); }

void Rigidbody::wakeUp() {
  if (body_ && !kinematic_) body_->activate(true);
}

void Rigidbody::OnEnable() { scene().system<PhysicsWorld>().join(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->leave(*this);
}

}  // namespace engine
