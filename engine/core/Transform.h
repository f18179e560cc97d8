#pragma once
// Position, rotation and scale of a game object, relative to its parent.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Grows at every edit that can change what a walk over an object tree sees: local values, parents and
// sibling order, objects and components switched on or off, created or removed, and the interface's
// own rectangles and hit switches. A system that keeps a packed copy of a tree (UiSystem's hit test)
// trusts it while this has not moved. Scenes live on one thread, so a plain counter does.
inline uint64_t sceneEdits = 0;
inline void noteSceneEdit() { ++sceneEdits; }

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Tree. Reparenting goes through GameObject::setParent so activation stays consistent.
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  void setParent(Transform* parent, bool worldPositionStays = true);
  size_t siblingIndex() const;
  void setSiblingIndex(size_t index);
  void setAsLastSibling() { setSiblingIndex(SIZE_MAX); }
  bool isChildOf(const Transform& ancestor) const;
  // A descendant by names separated by "/", e.g. "Window/Close".
  Transform* find(std::string_view path) const;

  // Local values.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    ++version_;
    noteSceneEdit();
  }
  void setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    ++version_;
    noteSceneEdit();
  }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    ++version_;
    noteSceneEdit();
  }
  void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

  // World values, computed through the parents.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setPosition(Vec3 world);
  void setRotation(Quat world);
  void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return rotation().conjugate() * world; }

  void translate(Vec3 delta, bool worldSpace = false);
  void rotate(Vec3 eulerDegrees, bool worldSpace = false);
  void lookAt(Vec3 target, Vec3 up = Vec3::up());

  // Grows whenever the world pose or scale may have changed: a change of this transform, of an
  // ancestor, or of the parent chain itself. Equal values mean nothing moved in between, so systems
  // that mirror transforms (physics) can skip the still ones without reading their poses.
  uint64_t worldVersion() const;

 private:
  friend class GameObject;
  friend class Scene;
  // What a move reads and writes comes first, within one cache line of the object's start.
  Transform* parent_ = nullptr;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::one();
  uint64_t version_ = 0;  // changes of the local values; see worldVersion()
  GameObject& owner_;
  std::vector<Transform*> children_;
};

}  // namespace engine
