#include "engine/core/Scene.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <span>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // float frame times must not miss a wait by a hair
}

Scene::Scene() = default;

size_t Scene::nextSystemSlot() {
  static std::atomic<size_t> next{0};  // scenes of several threads may ask at once
  return next++;
}

Scene::~Scene() {
  unloadAll();
  systems_.clear();
}

GameObject* Scene::create(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* go = objects_.back().get();
  go->index_ = static_cast<uint32_t>(objects_.size() - 1);
  noteSceneEdit();
  if (freeIds_.empty()) {
    go->id_ = go->index_;  // no id is free: they run 0..size-1
  } else {
    go->id_ = freeIds_.back();
    freeIds_.pop_back();
  }
  tag(*go);
  // Straight under the parent: a fresh object has nothing to wake or switch off yet.
  if (parent) {
    go->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&go->transform_);
  } else {
    roots_.push_back(go);
  }
  return go;
}

void Scene::destroy(GameObject* go) {
  if (!go || go->destroyMarked_) return;
  noteSceneEdit();
  go->destroyMarked_ = true;
  pendingRemoval_.push_back(go);
}

void Scene::destroy(GameObject* go, float delaySeconds) {
  if (!go) return;
  timedRemovals_.push_back({go, scheduler_.now_ + delaySeconds});
}

GameObject* Scene::find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (r->name() != first || !r->activeInHierarchy() || r->destroyMarked_) continue;
    if (slash == std::string_view::npos) return r;
    Transform* t = r->transform().find(path.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) return nullptr;
  for (size_t i = 0, n = it->second.size(); i < n; ++i)
    if (GameObject* o = it->second[i]; o && !o->destroyMarked_ && o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto it = tagged_.find(tag);
  if (it != tagged_.end())
    it->second.forEach([&](GameObject& o) {
      if (!o.destroyMarked_ && o.activeInHierarchy()) out.push_back(&o);
    });
  return out;
}

void Scene::tag(GameObject& go) {
  listOfTag(go.tag_).add(go);
}

void Scene::untag(GameObject& go) {
  listOfTag(go.tag_).remove(go);
}

Scene::TagList& Scene::listOfTag(const std::string& tag) {
  // Nearly every object keeps the tag it was made with: that list is at hand without a lookup.
  if (untagged_ && tag == kUntagged) return *untagged_;
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) it = tagged_.emplace(tag, TagList{}).first;
  if (tag == kUntagged) untagged_ = &it->second;  // map entries stay where they are
  return it->second;
}

void Scene::unroot(GameObject& go) {
  // From the back: the objects moved under a parent are most often the newest.
  auto it = std::find(roots_.rbegin(), roots_.rend(), &go);
  if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

// ---- lifecycle -------------------------------------------------------------------------------

void Scene::registerComponent(Component* c) {
  components_.add(*c);
  if (c->ticks_ & Component::kTicksFixed) fixedUpdaters_.add(*c);
  if (c->ticks_ & Component::kTicksUpdate) updaters_.add(*c);
  if (c->ticks_ & Component::kTicksLate) lateUpdaters_.add(*c);
  if (batchDepth_ > 0)
    pendingWake_.push_back(c);
  else
    wake(c);
}

void Scene::wake(Component* c) {
  if (c->destroyed_ || c->awoken_) return;
  // A switched-off object wakes its components when it is first switched on.
  if (!c->owner_->activeInHierarchy()) return;
  c->awoken_ = true;
  c->Awake();
  if (c->enabled_ && c->owner_->activeInHierarchy() && !c->destroyed_) enableComponent(c);
}

void Scene::endBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  // Index loop: an Awake may add components to this same batch.
  for (size_t i = 0; i < pendingWake_.size(); ++i)
    if (Component* c = pendingWake_[i]) wake(c);
  pendingWake_.clear();
}

void Scene::enableComponent(Component* c) {
  if (c->live_ || c->destroyed_) return;
  noteSceneEdit();
  c->live_ = true;
  c->OnEnable();
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    pendingStart_.push_back(c);
  }
}

void Scene::disableComponent(Component* c) {
  if (!c->live_) return;
  noteSceneEdit();
  c->live_ = false;
  c->OnDisable();
}

void Scene::activationChanged(GameObject& root, bool nowActive) {
  // Children whose own flag is off stay off whatever their parent does.
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    if ((go != &root && !go->activeSelf_) || go->destroyMarked_) continue;
    // Components added by a moment below must not be visited twice: iterate a snapshot.
    std::vector<Component*> comps;
    for (auto& c : go->components_) comps.push_back(c.get());
    for (Component* c : comps) {
      if (nowActive) {
        if (!c->awoken_) {
          if (batchDepth_ == 0) wake(c);  // inside a batch, endBatch wakes it
        } else if (c->enabled_) {
          enableComponent(c);
        }
      } else {
        disableComponent(c);
        stopOwned(c);
      }
      if (go->activeInHierarchy() != nowActive) break;  // a moment flipped it back
    }
    for (auto it = go->transform_.children_.rbegin(); it != go->transform_.children_.rend(); ++it)
      stack.push_back(&(*it)->owner_);
  }
}

void Scene::runPendingStarts() {
  std::vector<Component*> batch;
  batch.swap(pendingStart_);
  startsRunning_.push_back(&batch);  // a Start that runs a step may remove what is queued after it
  // The list's storage comes back for the next frame's, unless a Start below queued more.
  struct GiveBack {
    std::vector<Component*>& batch;
    std::vector<Component*>& pending;
    std::vector<std::vector<Component*>*>& running;
    ~GiveBack() {
      running.pop_back();
      batch.clear();
      if (pending.empty()) pending.swap(batch);
    }
  } giveBack{batch, pendingStart_, startsRunning_};
  for (Component* c : batch) {
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || c->destroyed_) continue;
    if (!c->live_) continue;  // queued again when next enabled
    c->started_ = true;
    c->Start();
  }
}

void Scene::stopOwned(Component* c) {
  scheduler_.stopSequencesOf(*c);
  scheduler_.cancelCallsOf(*c, nullptr);
}

void Scene::runScheduled() {
  scheduler_.run();
  auto due = [&](const TimedRemoval& t) { return scheduler_.now_ + kTimeEpsilon >= t.dueAt; };
  for (const TimedRemoval& t : timedRemovals_)
    if (due(t)) destroy(t.target.get());
  timedRemovals_.erase(std::remove_if(timedRemovals_.begin(), timedRemovals_.end(), due), timedRemovals_.end());
}

// ---- removal ---------------------------------------------------------------------------------

void Scene::removeNow(GameObject* root) {
  if (root->removed_) return;  // went with a subtree earlier in this round
  noteSceneEdit();
  // Most removals are of one object with no children: no list to build.
  GameObject* alone[1] = {root};
  std::vector<GameObject*> gathered;
  std::span<GameObject* const> subtree = alone;
  if (root->transform_.children_.empty()) {
    root->destroyMarked_ = true;
  } else {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      go->destroyMarked_ = true;
      gathered.push_back(go);
      for (Transform* c : go->transform_.children_) stack.push_back(&c->owner_);
    }
    subtree = gathered;
  }
  // By index: a moment may add components. Every component is switched off before it is destroyed,
  // also one added by an OnDestroy.
  for (GameObject* go : subtree)
    for (size_t i = 0; i < go->components_.size(); ++i) {
      disableComponent(go->components_[i].get());
      stopOwned(go->components_[i].get());
    }
  for (GameObject* go : subtree)
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->destroyed_) continue;
      disableComponent(c);
      stopOwned(c);
      c->destroyed_ = true;
      unregister(*c);
      forgetQueued(*c);
      if (c->awoken_) c->OnDestroy();
    }
  for (GameObject* go : subtree) {
    go->removed_ = true;
    removedNow_.push_back(go);
  }
}

void Scene::forgetQueued(Component& c) {
  auto drop = [&](std::vector<Component*>& list) { std::replace(list.begin(), list.end(), &c, static_cast<Component*>(nullptr)); };
  if (c.startQueued_) {
    drop(pendingStart_);
    for (std::vector<Component*>* running : startsRunning_) drop(*running);
  }
  if (!pendingWake_.empty()) drop(pendingWake_);
}

void Scene::unregister(Component& c) {
  components_.remove(c);
  fixedUpdaters_.remove(c);
  updaters_.remove(c);
  lateUpdaters_.remove(c);
}

void Scene::freeRemoved() {
  noteSceneEdit();
  std::vector<GameObject*> survivingParents;
  size_t rootsLeft = 0;
  for (GameObject* go : removedNow_) {
    // A child made under the object after its subtree was gathered goes in the next round.
    for (Transform* t : go->transform_.children_)
      if (GameObject& child = t->owner_; !child.removed_) {
        t->parent_ = nullptr;
        roots_.push_back(&child);
        destroy(&child);
      }
    // Where it hangs now (a moment may have moved it out of its subtree).
    if (GameObject* p = go->parent(); !p)
      ++rootsLeft;
    else if (!p->removed_)
      survivingParents.push_back(p);
  }
  auto removed = [](const Transform* t) { return t->owner_.removed_; };
  std::sort(survivingParents.begin(), survivingParents.end());
  survivingParents.erase(std::unique(survivingParents.begin(), survivingParents.end()), survivingParents.end());
  for (GameObject* p : survivingParents) {
    auto& kids = p->transform_.children_;
    kids.erase(std::remove_if(kids.begin(), kids.end(), removed), kids.end());
  }
  if (rootsLeft > 0 && rootsLeft <= kFewRoots) {
    // A few roots went (the oldest bullets, most often, near the front): find them by address and
    // close the gaps, without reading every root object.
    std::array<size_t, kFewRoots> at;
    size_t count = 0;
    for (GameObject* go : removedNow_)
      if (!go->parent())
        if (auto it = std::find(roots_.begin(), roots_.end(), go); it != roots_.end())
          at[count++] = static_cast<size_t>(it - roots_.begin());
    std::sort(at.begin(), at.begin() + static_cast<std::ptrdiff_t>(count));
    size_t out = count ? at[0] : roots_.size();
    for (size_t j = 0; j < count; ++j)
      for (size_t i = at[j] + 1, end = j + 1 < count ? at[j + 1] : roots_.size(); i < end; ++i) roots_[out++] = roots_[i];
    roots_.resize(out);
  } else if (rootsLeft > 0) {
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](GameObject* g) { return g->removed_; }),
                 roots_.end());
  }
  // Marked during this round, then removed with a subtree: nothing left to do next round.
  pendingRemoval_.erase(std::remove_if(pendingRemoval_.begin(), pendingRemoval_.end(),
                                       [](GameObject* g) { return g->removed_; }),
                        pendingRemoval_.end());
  for (GameObject* go : removedNow_) {
    untag(*go);
    freeIds_.push_back(go->id_);
    // Swap with the last and drop: the object list keeps no order.
    uint32_t i = go->index_;
    if (i + 1 != objects_.size()) {
      std::swap(objects_[i], objects_.back());
      objects_[i]->index_ = i;
    }
    objects_.pop_back();
  }
  removedNow_.clear();
}

void Scene::flushRemovals() {
  // OnDisable and OnDestroy may remove more; keep going until nothing is marked, within bounds.
  for (int round = 0; round < kMaxRemovalRounds && !pendingRemoval_.empty(); ++round) {
    std::vector<GameObject*> batch;
    batch.swap(pendingRemoval_);
    // A child whose parent is also going is removed with the parent's subtree.
    for (GameObject* go : batch) go->inBatch_ = true;
    std::vector<GameObject*> tops;
    tops.reserve(batch.size());
    for (GameObject* go : batch) {
      bool ancestorGoing = false;
      for (GameObject* p = go->parent(); p && !ancestorGoing; p = p->parent()) ancestorGoing = p->inBatch_;
      if (!ancestorGoing) tops.push_back(go);
    }
    for (GameObject* go : batch) go->inBatch_ = false;
    for (GameObject* go : tops) removeNow(go);
    // One a moment moved out of its marked parent's subtree goes on its own.
    for (GameObject* go : batch) removeNow(go);
    freeRemoved();
    // Its storage serves the next round's or frame's marks.
    batch.clear();
    if (pendingRemoval_.empty()) pendingRemoval_.swap(batch);
  }
  components_.squeeze();
  fixedUpdaters_.squeeze();
  updaters_.squeeze();
  lateUpdaters_.squeeze();
  for (auto& [name, list] : tagged_) list.squeeze();
  if (!pendingRemoval_.empty() && !toldGivingUp_) {
    toldGivingUp_ = true;
    log().warning("removal: objects removed while removing others for " + std::to_string(kMaxRemovalRounds) +
                  " rounds; " + std::to_string(pendingRemoval_.size()) + " left for the next frame");
  }
}

void Scene::unloadAll() {
  ++batchDepth_;  // nothing created while unloading wakes
  for (int round = 0; round < 16 && !objects_.empty(); ++round) {
    std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots) destroy(r);
    for (auto& o : objects_)
      if (!o->destroyMarked_ && !o->parent()) destroy(o.get());
    flushRemovals();
  }
  --batchDepth_;
  pendingStart_.clear();
  pendingWake_.clear();
  timedRemovals_.clear();
  scheduler_.clear();
  forEachSystem([&](SceneSystem& s) { s.onUnload(); });
}

// ---- loading ---------------------------------------------------------------------------------

void Scene::load(std::function<void(Scene&)> builder) {
  if (inFrame_) {
    pendingLoad_ = std::move(builder);
    return;
  }
  builder_ = builder;
  unloadAll();
  fixedAccumulator_ = 0;
  ++loadCount_;
  beginBatch();
  if (builder_) builder_(*this);
  endBatch();
}

void Scene::reload() { load(builder_); }

// ---- frame -----------------------------------------------------------------------------------

// Components added during the walk wait for the next frame. Each component is fetched a few places
// ahead: in a big world they are spread over more memory than the caches hold.
template <class List, class F>
void Scene::runMoment(const List& list, F&& call) {
  constexpr size_t kAhead = 24;
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
    if (Component* c = list[i]; c && c->live_ && c->started_) call(*c);
  }
}

void Scene::step(float dt) {
  if (!(dt >= 0)) dt = 0;  // NaN or negative frame times never run time backwards
  inFrame_ = true;
  dt_ = dt * timeScale_;
  scheduler_.frame_++;
  scheduler_.now_ += dt_;

  forEachSystem([&](SceneSystem& s) { s.beginFrame(dt_); });
  runPendingStarts();

  fixedAccumulator_ += dt_;
  int steps = 0;
  while (fixedAccumulator_ + kTimeEpsilon >= kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= kFixedDeltaTime;
    ++steps;
    runMoment(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
    forEachSystem([&](SceneSystem& s) { s.fixedStep(kFixedDeltaTime); });
  }
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;  // drop the backlog of a stall

  runPendingStarts();
  runMoment(updaters_, [](Component& c) { c.Update(); });
  forEachSystem([&](SceneSystem& s) { s.update(dt_); });

  runScheduled();

  runMoment(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
  forEachSystem([&](SceneSystem& s) { s.lateUpdate(dt_); });

  flushRemovals();
  inFrame_ = false;
  if (pendingLoad_) {
    auto builder = std::move(pendingLoad_);
    pendingLoad_ = nullptr;
    load(std::move(builder));
  }
  forEachSystem([&](SceneSystem& s) { s.endFrame(); });
  prefs_->commit();  // one transaction for the whole frame's writes
}

// ---- templates -------------------------------------------------------------------------------

GameObject* Templates::create(std::string_view name, Scene& scene, GameObject* parent) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) {
    log().error("no template named \"" + std::string(name) + "\"");
    return nullptr;
  }
  scene.beginBatch();
  GameObject* go = it->second(scene, parent);
  scene.endBatch();
  return go;
}

}  // namespace engine
