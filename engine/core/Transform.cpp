/*
 * Converts between local and world space by walking up the parent chain on every call; no world
 * value is cached. World setters turn their argument into a local value, then raise version_ and
 * the global edit counter, which is how worldVersion() and packed copies of the tree notice a
 * change. Parent changes are handed to the owning game object.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  owner_.setParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

size_t Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(size_t index) {
  if (!parent_) return;
  noteSceneEdit();
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the erase, so the index counts the remaining siblings and a huge one means last.
  // Moving A to 1 in A, B, C gives B, A, C. No version_ change, since order does not affect the
  // pose.
  index = std::min(index, s.size());
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  // An empty path yields this transform itself. At each level the first child of that name is
  // taken without backtracking: with two children named Window, a Close under the second is not
  // found.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Vec3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

Vec3 Transform::lossyScale() const {
  // Multiplied axis by axis without regard to rotation, so it is only approximate when a rotated
  // child sits under an unevenly scaled parent.
  return parent_ ? engine::scale(parent_->lossyScale(), localScale_) : localScale_;
}

uint64_t Transform::worldVersion() const {
  // Versions only grow and a new parent adds its old chain's sum (GameObject::setParent), so the sum
  // along the chain grows with every change that can move this transform in the world.
  uint64_t sum = 0;
  for (const Transform* t = this; t; t = t->parent_) sum += t->version_;
  return sum;
}

void Transform::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
  ++version_;
  noteSceneEdit();
}

void Transform::setRotation(Quat world) {
  localRotation_ = parent_ ? (parent_->rotation().conjugate() * world).normalized() : world.normalized();
  ++version_;
  noteSceneEdit();
}

Vec3 Transform::transformPoint(Vec3 local) const {
  // Scale, then rotate, then move: with scale 2, no rotation and position x = 1, a local x of 3
  // becomes 7.
  Vec3 p = localRotation_ * engine::scale(local, localScale_) + localPosition_;
  return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  Vec3 r = localRotation_.conjugate() * (p - localPosition_);
  // An axis scaled to almost zero has no inverse; it maps to 0 instead of infinity.
  auto inv = [](float s) { return std::fabs(s) > 1e-8f ? 1.f / s : 0.f; };
  return {r.x * inv(localScale_.x), r.y * inv(localScale_.y), r.z * inv(localScale_.z)};
}

void Transform::translate(Vec3 delta, bool worldSpace) {
  if (!parent_) {  // the common case, without the round trip through world space
    localPosition_ += worldSpace ? delta : localRotation_ * delta;
    ++version_;
    noteSceneEdit();
    return;
  }
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(Vec3 eulerDegrees, bool worldSpace) {
  Quat q = Quat::euler(eulerDegrees);
  // Multiplying on the left turns about the world's axes, on the right about the transform's own.
  if (worldSpace)
    setRotation(q * rotation());
  else
    setLocalRotation(localRotation_ * q);
}

void Transform::lookAt(Vec3 target, Vec3 up) {
  // A target within about 0.00001 units gives no usable direction, so the rotation is kept.
  Vec3 d = target - position();
  if (d.sqrLength() > 1e-10f) setRotation(Quat::lookRotation(d, up));
}

}  // namespace engine
