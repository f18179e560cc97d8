#pragma once
// The scene owns every game object and runs the frame loop.
//
// One frame (step):
//   1. systems' begin-frame work (pointer and key events reach components here)
//   2. pending first frames (Start)
//   3. fixed steps of 0.02 s accumulated from the frame time: FixedUpdate, then physics and contacts
//   4. Update, then systems' update (navigation, tweens)
//   5. timed sequences resume; delayed calls and delayed removals fire
//   6. LateUpdate, then systems' late update
//   7. removals are flushed; a requested load happens; systems' end-of-frame work; the store commits
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SlotList.h"
#include "engine/core/Templates.h"

namespace engine {

class Scene;

// A service that lives beside the scene (physics world, navigation, interface, tweens).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void beginFrame(float /*dt*/) {}
  virtual void fixedStep(float /*dt*/) {}
  virtual void update(float /*dt*/) {}
  virtual void lateUpdate(float /*dt*/) {}
  virtual void endFrame() {}
  // Everything was removed for a new load; drop per-load state.
  virtual void onUnload() {}
};

class Scene {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // A stall never runs more fixed steps than this in one frame.
  static constexpr int kMaxFixedStepsPerFrame = 8;

  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Objects.
  GameObject* create(std::string name, GameObject* parent = nullptr);
  // Marks for removal at the end of the frame (with the whole subtree).
  void destroy(GameObject* go);
  void destroy(GameObject* go, float delaySeconds);
  const std::vector<GameObject*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }

  // Lookups; only objects shown in the tree count unless asked otherwise. Tagged objects come in
  // the order they took the tag, from an index kept by tag.
  GameObject* find(std::string_view path) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (size_t i = 0, n = components_.size(); i < n; ++i)
      if (Component* c = components_[i]; c && (includeInactive || c->live_))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    components_.forEach([&](Component& c) {
      if (includeInactive || c.live_)
        if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
    });
    return out;
  }

  // Building. Components added inside a batch wake together when the outermost batch ends.
  void beginBatch() { ++batchDepth_; }
  void endBatch();
  // Removes everything, then builds with `builder` inside one batch. Outside a frame it happens
  // at once; during a frame it is deferred to the frame's end, as a load is.
  void load(std::function<void(Scene&)> builder);
  void reload();
  bool loadPending() const { return static_cast<bool>(pendingLoad_); }
  uint64_t loadCount() const { return loadCount_; }

  // The frame loop.
  void step(float dt);
  float deltaTime() const { return dt_; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  double time() const { return scheduler_.now_; }
  uint64_t frameCount() const { return scheduler_.frame_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  bool inFrame() const { return inFrame_; }

  // Services that outlive loads.
  Random& random() { return random_; }
  Templates& templates() { return templates_; }
  Preferences& prefs() { return *prefs_; }
  void setPrefs(Preferences* p) { prefs_ = p ? p : &memoryPrefs_; }
  const Clock& clock() const { return *clock_; }
  void setClock(const Clock* c) { clock_ = c ? c : &systemClock_; }

  template <class T>
  T& system() {
    const size_t slot = systemSlot<T>();
    if (slot < systemBySlot_.size() && systemBySlot_[slot]) return static_cast<T&>(*systemBySlot_[slot]);
    auto sys = std::make_unique<T>(*this);
    T& ref = *sys;
    if (slot >= systemBySlot_.size()) systemBySlot_.resize(slot + 1);
    systemBySlot_[slot] = sys.get();
    systems_.push_back(std::move(sys));
    return ref;
  }
  template <class T>
  T* findSystem() const {
    const size_t slot = systemSlot<T>();
    return slot < systemBySlot_.size() ? static_cast<T*>(systemBySlot_[slot]) : nullptr;
  }

  SequenceScheduler& scheduler() { return scheduler_; }

 private:
  friend class GameObject;
  friend class Component;

  // Removal gives up after this many rounds of removals made by removals (and says so once).
  static constexpr int kMaxRemovalRounds = 16;
  // Up to this many roots removed in a round are found by address; more, by a pass over all roots.
  static constexpr size_t kFewRoots = 32;

  void registerComponent(Component* c);
  void wake(Component* c);
  void enableComponent(Component* c);
  void disableComponent(Component* c);
  void activationChanged(GameObject& root, bool nowActive);
  void runPendingStarts();
  void runScheduled();
  template <class List, class F>
  void runMoment(const List& list, F&& call);
  void flushRemovals();
  void removeNow(GameObject* root);
  void unregister(Component& c);
  void freeRemoved();
  void unloadAll();
  void stopOwned(Component* c);
  void unroot(GameObject& go);
  void tag(GameObject& go);
  void untag(GameObject& go);
  // By index: a system first asked for inside a system's own step joins the list without
  // invalidating the walk (it runs from the next step on).
  template <class F>
  void forEachSystem(F&& f) {
    const size_t n = systems_.size();
    for (size_t i = 0; i < n; ++i) f(*systems_[i]);
  }

  template <int I>
  static uint32_t& slot(Component& c) { return c.slots_[I]; }
  static uint32_t& tagSlot(GameObject& go) { return go.tagSlot_; }
  template <int I>
  using ComponentList = SlotList<Component, &Scene::slot<I>>;
  using TagList = SlotList<GameObject, &Scene::tagSlot>;

  std::vector<std::unique_ptr<GameObject>> objects_;  // any order: an object leaves by swapping with the last
  std::vector<GameObject*> roots_;
  ComponentList<0> components_;  // creation order
  // Per frame moment, only the components whose type overrides it, in creation order.
  ComponentList<1> fixedUpdaters_;
  ComponentList<2> updaters_;
  ComponentList<3> lateUpdaters_;
  std::map<std::string, TagList, std::less<>> tagged_;
  TagList* untagged_ = nullptr;  // tagged_'s entry for the tag objects are made with
  TagList& listOfTag(const std::string& tag);
  std::vector<GameObject*> removedNow_;  // the current round's, freed at its end
  std::vector<uint32_t> freeIds_;
  bool toldGivingUp_ = false;
  // Plain pointers, not references with life tokens (a token is an allocation for every component
  // made): a component removed while queued is taken out of them before it is freed (forgetQueued).
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingWake_;
  std::vector<std::vector<Component*>*> startsRunning_;  // runPendingStarts' batches being walked
  void forgetQueued(Component& c);
  std::vector<GameObject*> pendingRemoval_;
  struct TimedRemoval {
    Ref<GameObject> target;
    double dueAt;
  };
  std::vector<TimedRemoval> timedRemovals_;
  int batchDepth_ = 0;
  bool inFrame_ = false;
  float dt_ = 0;
  float timeScale_ = 1;
  double fixedAccumulator_ = 0;
  SequenceScheduler scheduler_;
  std::function<void(Scene&)> builder_;
  std::function<void(Scene&)> pendingLoad_;
  uint64_t loadCount_ = 0;

  Random random_;
  Templates templates_;
  MemoryPreferences memoryPrefs_;
  Preferences* prefs_ = &memoryPrefs_;
  SystemClock systemClock_;
  const Clock* clock_ = &systemClock_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  // By a small number given to each system type on first use, the same in every scene: components
  // ask for their system as they join, thousands of times a second, and a typeid's hash and name
  // compare cost more than the rest of the look-up.
  static size_t nextSystemSlot();
  template <class T>
  static size_t systemSlot() {
    static const size_t slot = nextSystemSlot();
    return slot;
  }
  std::vector<SceneSystem*> systemBySlot_;
};

}  // namespace engine
