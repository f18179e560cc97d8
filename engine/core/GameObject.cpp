/*
 * Implements the changes to a scene tree node that the scene must hear about: tag, active flag,
 * parent and new components. Activity depends on the whole parent chain, so setActive and
 * setParent compare it before and after the change and notify the scene only when it differs.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent_)
    if (!t->owner_.activeSelf_) return false;
  return true;
}

void GameObject::setTag(std::string t) {
  if (t == tag_) return;
  // The scene must drop the object while it still carries the old tag, then file it under the new
  // one.
  scene_.untag(*this);
  tag_ = std::move(t);
  scene_.tag(*this);
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  noteSceneEdit();
  bool before = activeInHierarchy();
  activeSelf_ = on;
  bool after = activeInHierarchy();
  // Switching on a child of an inactive parent changes its own flag but not its effective state,
  // so nothing is reported.
  if (before != after) scene_.activationChanged(*this, after);
}

GameObject* GameObject::parent() const {
  return transform_.parent_ ? &transform_.parent_->owner_ : nullptr;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
  Transform* newParent = parent ? &parent->transform_ : nullptr;
  if (newParent == transform_.parent_) return;
  assert((!newParent || !newParent->isChildOf(transform_)) && "an object cannot become its own descendant");
  // Linking an object below itself would close a loop, and the walks up the parents would never
  // end.
  if (newParent && newParent->isChildOf(transform_)) return;
  noteSceneEdit();

  // The world pose depends on the parent chain, so it is read before the links change.
  Vec3 wp = transform_.position();
  Quat wr = transform_.rotation();
  Vec3 ws = transform_.lossyScale();
  const uint64_t oldChain = transform_.parent_ ? transform_.parent_->worldVersion() : 0;
  bool before = activeInHierarchy();

  if (transform_.parent_) {
    auto& s = transform_.parent_->children_;
    s.erase(std::find(s.begin(), s.end(), &transform_));
  } else {
    scene_.unroot(*this);
  }
  transform_.parent_ = newParent;
  // The new chain's sum must exceed the old one's whatever the new parent's versions are.
  transform_.version_ += oldChain + 1;
  if (newParent)
    newParent->children_.push_back(&transform_);
  else
    scene_.roots_.push_back(this);

  if (worldPositionStays) {
    // The setters run after relinking, so the saved world pose is expressed under the new parent.
    transform_.setPosition(wp);
    transform_.setRotation(wr);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3::one();
    // A world scale of 6 under a parent scale of 2 gives a local 3. A parent scale near zero
    // cannot be divided out, so the world value is kept.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
    transform_.localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  bool after = activeInHierarchy();
  if (before != after) scene_.activationChanged(*this, after);
}

std::string GameObject::path() const {
  std::string p = name_;
  for (GameObject* g = parent(); g; g = g->parent()) p = g->name_ + "/" + p;
  return p;
}

void GameObject::attach(std::unique_ptr<Component> c, uint8_t ticks) {
  noteSceneEdit();
  Component* raw = c.get();
  // Owner and ticks are set before registration, because the component may wake there and reach
  // for its object.
  raw->owner_ = this;
  raw->ticks_ = ticks;
  if (components_.empty()) components_.reserve(4);  // most objects carry a few: one allocation, not three
  components_.push_back(std::move(c));
  // Too late to take part: the object is freed at the end of this round of removals.
  if (removed_)
    raw->destroyed_ = true;
  else
    scene_.registerComponent(raw);
}

}  // namespace engine
