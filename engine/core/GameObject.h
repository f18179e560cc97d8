#pragma once
// A node of the scene tree: name, tag, physics layer, on/off flag, transform and components.
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// The tag every object starts with.
inline constexpr std::string_view kUntagged = "Untagged";

class GameObject : public Lifetime {
 public:
  GameObject(Scene& scene, std::string name) : transform_(*this), scene_(scene), name_(std::move(name)) {}
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t);
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  // Its own flag, and whether it is shown: on, with every parent on.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  GameObject* parent() const;
  void setParent(GameObject* parent, bool worldPositionStays = true);
  // The path of names from the root, "Canvas/Panel/Button 3".
  std::string path() const;

  bool isDestroyed() const { return destroyMarked_; }
  // Unique among the scene's objects while this one lives, small, and given again after it goes:
  // services keep their per-object records in arrays indexed by it.
  uint32_t id() const { return id_; }

  // Components. add() wakes the component at once unless a load or template is being built,
  // in which case everything built wakes together when it is complete.
  template <class T, class... Args>
  T* add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c), Component::ticksOf<T>());
    return raw;
  }
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* getInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = get<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject().getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : getAll<T>()) out.push_back(t);
    for (Transform* c : transform_.children()) c->gameObject().getAllInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* getInParent() {
    for (GameObject* g = this; g; g = g->parent())
      if (T* t = g->get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  void attach(std::unique_ptr<Component> c, uint8_t ticks);

  // First: the frame's moves touch it more than anything else here.
  Transform transform_;
  Scene& scene_;
  std::string name_;
  std::string tag_{kUntagged};
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyMarked_ = false;
  bool removed_ = false;   // its removal has run: freed at the end of the flush's round
  bool inBatch_ = false;   // in the removal batch being sorted out
  uint32_t index_ = 0;     // place in the scene's object list
  uint32_t id_ = 0;
  uint32_t tagSlot_ = UINT32_MAX;  // place in the scene's list of its tag
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
