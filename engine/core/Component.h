#pragma once
// The base of every behaviour on a game object, with the moments the frame loop calls.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;
struct ScheduledSequence;
struct ScheduledCall;

class Component : public Lifetime {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;

  // The component's own switch; it runs only while it and its object are on.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const { return live_; }
  bool hasStarted() const { return started_; }

  // Moments, in the order the frame loop calls them (see Scene::step).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics callbacks, delivered after a fixed step. `own` is this object's collider.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*c*/) {}
  virtual void OnCollisionStay(const Collision& /*c*/) {}
  virtual void OnCollisionExit(const Collision& /*c*/) {}

  // Timed sequences and delayed calls; both stop when the object is switched off or removed.
  void startSequence(Sequence s);
  void stopSequences();
  void invoke(std::string name, float delaySeconds, std::function<void()> fn);
  void cancelInvoke(const std::string& name);
  void cancelInvokes();
  bool isInvoking(const std::string& name) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class SequenceScheduler;

  // The per-frame moments a component type overrides: the frame loop calls only those. A moment
  // counts as overridden unless `T` visibly keeps Component's own (one overridden out of sight, as a
  // private member, counts too).
  enum Ticks : uint8_t { kTicksFixed = 1, kTicksUpdate = 2, kTicksLate = 4 };
  template <class T>
  static constexpr uint8_t ticksOf() {
    using Moment = void (Component::*)();
    uint8_t ticks = kTicksFixed | kTicksUpdate | kTicksLate;
    if constexpr (requires { &T::FixedUpdate; })
      if (std::is_same_v<decltype(&T::FixedUpdate), Moment>) ticks &= ~kTicksFixed;
    if constexpr (requires { &T::Update; })
      if (std::is_same_v<decltype(&T::Update), Moment>) ticks &= ~kTicksUpdate;
    if constexpr (requires { &T::LateUpdate; })
      if (std::is_same_v<decltype(&T::LateUpdate), Moment>) ticks &= ~kTicksLate;
    return ticks;
  }

  GameObject* owner_ = nullptr;
  uint8_t ticks_ = 0;
  uint32_t slots_[4] = {UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};  // places in the scene's lists
  std::vector<ScheduledSequence*> sequences_;
  std::vector<ScheduledCall*> calls_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;       // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
