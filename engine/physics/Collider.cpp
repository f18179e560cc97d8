/*
 * Turns collider settings into Bullet shapes and keeps the physics world informed of changes.
 * Setters store a value and mark the shape dirty; while the collider is registered,
 * PhysicsWorld::refresh then calls makeShape with the world scale and puts the result in. Enabling
 * joins the world, and disabling or destruction leaves it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
constexpr float kMinExtent = 1e-4f;  // degenerate shapes break the narrow phase
Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }
// Drops the sign and lifts tiny, zero or non-finite sizes to kMinExtent, so bad input still gives
// a usable shape.
float positive(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinExtent) : kMinExtent; }
}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->leave(*this);
}

// The shape itself stays the same, but the forced re-entry gives the collider its new Bullet
// flags, broad-phase group and host.
void Collider::setTrigger(bool on) {
  if (trigger_ == on) return;
  trigger_ = on;
  shapeChanged();
}

void Collider::setCentre(Vec3 c) {
  centre_ = c;
  shapeChanged();
}

// Derived constructors get here through setCentre; world_ is still null then, so makeShape is not
// called on a half-built object.
void Collider::shapeChanged() {
  shapeDirty_ = true;
  if (world_) world_->refresh(*this);
}

int Collider::layer() const { return gameObject().layer(); }

Bounds Collider::bounds() const {
  if (!inWorld_ || !shape_) return {};
  btVector3 lo, hi;
  // A collider in a body's compound has no object_, so its box is worked out from the current
  // transform instead.
  if (object_) {
    object_->getCollisionShape()->getAabb(object_->getWorldTransform(), lo, hi);
  } else {
    Vec3 s = absScale(transform().lossyScale());
    btTransform t = toBt(transform().position() + transform().rotation() * scale(centre_, s), transform().rotation());
    shape_->getAabb(t, lo, hi);
  }
  return {fromBt(lo), fromBt(hi)};
}

void Collider::OnEnable() { scene().system<PhysicsWorld>().join(*this); }

void Collider::OnDisable() {
  if (world_) world_->leave(*this);
}

// ---- shapes ----------------------------------------------------------------------------------

BoxCollider::BoxCollider(Vec3 size, Vec3 centre) : size_(size) { setCentre(centre); }

void BoxCollider::setSize(Vec3 s) {
  size_ = s;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 worldScale) const {
  // Bullet takes half extents: size 2 at scale 3 gives 3. With a smallest half extent of 0.05 the
  // margin becomes 0.01 instead of 0.04.
  Vec3 h = scale(absScale(size_), absScale(worldScale)) * 0.5f;
  h = {positive(h.x), positive(h.y), positive(h.z)};
  auto box = std::make_unique<btBoxShape>(toBt(h));
  // The margin lies inside the box; thin boxes need a thinner one.
  box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
  return box;
}

SphereCollider::SphereCollider(float radius, Vec3 centre) : radius_(radius) { setCentre(centre); }

void SphereCollider::setRadius(float r) {
  radius_ = r;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 worldScale) const {
  Vec3 s = absScale(worldScale);
  // A sphere cannot stretch, so the largest axis scale sets the radius.
  return std::make_unique<btSphereShape>(positive(radius_ * std::max({s.x, s.y, s.z})));
}

CapsuleCollider::CapsuleCollider(float radius, float height, Axis axis, Vec3 centre)
    : radius_(radius), height_(height), axis_(axis) {
  setCentre(centre);
}

void CapsuleCollider::setRadius(float r) {
  radius_ = r;
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  height_ = h;
  shapeChanged();
}

// Radius 0.5, height 2 along Y at scale (1, 2, 1) gives r 0.5 and a straight part of 4 - 1 = 3. A
// height below twice the radius leaves a sphere.
std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 worldScale) const {
  Vec3 s = absScale(worldScale);
  float along = axis_ == Axis::X ? s.x : axis_ == Axis::Y ? s.y : s.z;
  float across = axis_ == Axis::X ? std::max(s.y, s.z) : axis_ == Axis::Y ? std::max(s.x, s.z) : std::max(s.x, s.y);
  float r = positive(radius_ * across);
  // Bullet's height is the straight part between the caps.
  float straight = std::max(0.f, std::fabs(height_) * along - 2 * r);
  if (!std::isfinite(straight)) straight = 0;
  switch (axis_) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(r, straight);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(r, straight);
    default: return std::make_unique<btCapsuleShape>(r, straight);
  }
}

std::unique_ptr<btCollisionShape> PlaneCollider::makeShape(Vec3 /*worldScale*/) const {
  return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
}

}  // namespace engine
