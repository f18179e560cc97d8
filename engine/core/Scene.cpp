#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // float frame times must not miss a wait by a hair
}

Scene::Scene() = default;

Scene::~Scene() {
  unloadAll();
  systems_.clear();
}

GameObject* Scene::create(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* go = objects_.back().get();
  roots_.push_back(go);
  if (parent) go->setParent(parent, false);
  return go;
}

void Scene::destroy(GameObject* go) {
  if (!go || go->destroyMarked_) return;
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
  for (auto& o : objects_)
    if (o->tag() == tag && !o->destroyMarked_ && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->tag() == tag && !o->destroyMarked_ && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// ---- lifecycle -------------------------------------------------------------------------------

void Scene::registerComponent(Component* c) {
  components_.push_back(c);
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
    if (Component* c = pendingWake_[i].get()) wake(c);
  pendingWake_.clear();
}

void Scene::enableComponent(Component* c) {
  if (c->live_ || c->destroyed_) return;
  c->live_ = true;
  c->OnEnable();
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    pendingStart_.push_back(c);
  }
}

void Scene::disableComponent(Component* c) {
  if (!c->live_) return;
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
  std::vector<Ref<Component>> batch;
  batch.swap(pendingStart_);
  for (auto& r : batch) {
    Component* c = r.get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || c->destroyed_) continue;
    if (!c->live_) continue;  // queued again when next enabled
    c->started_ = true;
    c->Start();
  }
}

void Scene::stopOwned(Component* c) {
  for (auto& e : scheduler_.entries_)
    if (e->owner == c) e->stopped = true;
  for (auto& call : scheduler_.calls_)
    if (call->owner == c) call->cancelled = true;
  if (!scheduler_.running_) sweepSequences();
}

void Scene::sweepSequences() {
  auto& es = scheduler_.entries_;
  es.erase(std::remove_if(es.begin(), es.end(), [](auto& e) { return e->stopped || e->seq.done(); }),
           es.end());
  auto& cs = scheduler_.calls_;
  cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->cancelled; }), cs.end());
}

void Scene::runScheduled() {
  scheduler_.running_ = true;
  // Entries added while resuming have already run to their first wait.
  size_t n = scheduler_.entries_.size();
  for (size_t i = 0; i < n; ++i) {
    auto* e = scheduler_.entries_[i].get();
    if (e->stopped || e->seq.done()) continue;
    auto& p = e->seq.handle().promise();
    if (scheduler_.frame_ < p.resumeFrame || scheduler_.now_ + kTimeEpsilon < p.resumeAt) continue;
    e->seq.handle().resume();
  }
  size_t m = scheduler_.calls_.size();
  for (size_t i = 0; i < m; ++i) {
    auto* c = scheduler_.calls_[i].get();
    if (c->cancelled || scheduler_.now_ + kTimeEpsilon < c->dueAt) continue;
    c->cancelled = true;  // fires once
    auto fn = std::move(c->fn);
    fn();
  }
  scheduler_.running_ = false;
  sweepSequences();

  for (size_t i = 0; i < timedRemovals_.size();) {
    if (scheduler_.now_ + kTimeEpsilon >= timedRemovals_[i].dueAt) {
      destroy(timedRemovals_[i].target.get());
      timedRemovals_.erase(timedRemovals_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// ---- removal ---------------------------------------------------------------------------------

void Scene::detach(GameObject& go) {
  if (Transform* p = go.transform_.parent_) {
    auto& s = p->children_;
    s.erase(std::find(s.begin(), s.end(), &go.transform_));
    go.transform_.parent_ = nullptr;
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &go), roots_.end());
  }
}

void Scene::removeNow(GameObject* root) {
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    go->destroyMarked_ = true;
    subtree.push_back(go);
    for (Transform* c : go->transform_.children_) stack.push_back(&c->owner_);
  }
  for (GameObject* go : subtree)
    for (auto& c : go->components_) {
      disableComponent(c.get());
      stopOwned(c.get());
    }
  for (GameObject* go : subtree)
    for (auto& c : go->components_) {
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
    }
  detach(*root);
  for (GameObject* go : subtree) {
    go->transform_.children_.clear();
    go->transform_.parent_ = nullptr;
  }
  compactNeeded_ = true;
}

void Scene::flushRemovals() {
  // OnDestroy may remove more; keep going until nothing is marked (bounded against loops).
  for (int round = 0; round < 16 && !pendingRemoval_.empty(); ++round) {
    std::vector<GameObject*> batch;
    batch.swap(pendingRemoval_);
    for (GameObject* go : batch) {
      // A child whose parent is also going is removed with the parent's subtree.
      bool ancestorGoing = false;
      for (GameObject* p = go->parent(); p; p = p->parent())
        if (std::find(batch.begin(), batch.end(), p) != batch.end()) ancestorGoing = true;
      if (!ancestorGoing) removeNow(go);
    }
    sweepSequences();
    if (compactNeeded_) {
      // Still alive here: the objects are deleted just below.
      components_.erase(std::remove_if(components_.begin(), components_.end(),
                                       [](Component* c) { return c->destroyed_; }),
                        components_.end());
      compactNeeded_ = false;
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<GameObject>& o) {
                                    return o->destroyMarked_ && o->transform_.parent_ == nullptr &&
                                           o->transform_.children_.empty() &&
                                           std::all_of(o->components_.begin(), o->components_.end(),
                                                       [](auto& c) { return c->destroyed_; });
                                  }),
                   objects_.end());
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
  scheduler_.entries_.clear();
  scheduler_.calls_.clear();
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
    for (size_t i = 0, n = components_.size(); i < n; ++i)
      if (Component* c = components_[i]; c->live_ && c->started_) c->FixedUpdate();
    forEachSystem([&](SceneSystem& s) { s.fixedStep(kFixedDeltaTime); });
  }
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;  // drop the backlog of a stall

  runPendingStarts();
  for (size_t i = 0, n = components_.size(); i < n; ++i)
    if (Component* c = components_[i]; c->live_ && c->started_) c->Update();
  forEachSystem([&](SceneSystem& s) { s.update(dt_); });

  runScheduled();

  for (size_t i = 0, n = components_.size(); i < n; ++i)
    if (Component* c = components_[i]; c->live_ && c->started_) c->LateUpdate();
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
