#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine {

namespace {

// Broad-phase groups: solid contacts need a dynamic body on one side; triggers meet everything.
constexpr int kGroupDynamic = 1;
constexpr int kGroupFixed = 2;  // colliders without a body, kinematic bodies
constexpr int kGroupTrigger = 4;
constexpr int kMaskDynamic = kGroupDynamic | kGroupFixed | kGroupTrigger;
constexpr int kMaskFixed = kGroupDynamic | kGroupTrigger;
constexpr int kMaskTrigger = kGroupDynamic | kGroupFixed | kGroupTrigger;

// User index of a Bullet object: what its user pointer is.
constexpr int kIsCollider = 1;
constexpr int kIsBody = 2;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// The shape's pose in the world: the object's, moved by the scaled centre.
void worldPose(const Collider& c, Vec3& p, Quat& q) {
  const Transform& t = c.transform();
  q = t.rotation();
  p = t.position() + q * scale(c.centre(), absScale(t.lossyScale()));
}

// Bullet's bounds and island passes walk every object in the world each step, a cache miss apiece:
// with thousands of still colliders that walk costs more than the bodies do. Only bodies move on
// their own. A still collider gets its bounds from placeAlone when something moves it, and keeps the
// island tag (-1) an object starts with, so both passes need visit only the bodies.
class BodyIslands : public btSimulationIslandManager {
 public:
  explicit BodyIslands(const btAlignedObjectArray<btRigidBody*>& bodies) : bodies_(bodies) {}

  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    int index = 0;
    for (int i = 0; i < bodies_.size(); ++i) {
      btRigidBody* b = bodies_[i];
      if (!b->isStaticOrKinematicObject()) b->setIslandTag(index++);
      b->setCompanionId(-1);
      b->setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
  }

  void storeIslandActivationState(btCollisionWorld*) override {
    int index = 0;
    for (int i = 0; i < bodies_.size(); ++i) {
      btRigidBody* b = bodies_[i];
      if (b->isStaticOrKinematicObject()) {
        b->setIslandTag(-1);
        b->setCompanionId(-2);
        continue;
      }
      b->setIslandTag(getUnionFind().find(index));
      getUnionFind().getElement(index).m_sz = b->getWorldArrayIndex();  // islands are built from it
      b->setCompanionId(-1);
      ++index;
    }
  }

 private:
  const btAlignedObjectArray<btRigidBody*>& bodies_;
};

class BodyWorld : public btDiscreteDynamicsWorld {
 public:
  BodyWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c)
      : btDiscreteDynamicsWorld(d, b, s, c) {
    // The base class frees its island manager with btAlignedFree, so ours is made the same way.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(BodyIslands), 16)) BodyIslands(m_nonStaticRigidBodies);
  }

  void updateAabbs() override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
      if (m_nonStaticRigidBodies[i]->isActive()) updateSingleAabb(m_nonStaticRigidBodies[i]);
  }
};

// Bullet's tree takes a new leaf beside the nearest one and never rebalances on its own: only a
// step, re-placing the leaves that moved, keeps it in shape. Bullets made one after another along a
// row, with no step between, grow it into a chain (36 deep on average among 2,000), and every insert
// walks the whole chain. After a bullet's insert the lowest levels of its path, where a chain grows,
// are rotated where that makes a box smaller (a local surface-area test): 12 deep instead. Only swaps
// with the nodes the insert has just read are tried, so the rotations cost no further cache misses.
class TidyBroadphase : public btDbvtBroadphase {
 public:
  // Set for the next insert only. Other colliders keep Bullet's own placing: in a world built once
  // and stepped ever after (BM_PhysicsStep/2000) rotating every insert made the steps' pair queries
  // dearer (1.6 % more instructions a step).
  bool tidyNext = false;

  btBroadphaseProxy* createProxy(const btVector3& lo, const btVector3& hi, int shapeType, void* user, int group,
                                 int mask, btDispatcher* dispatcher) override {
    auto* p = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(lo, hi, shapeType, user, group, mask, dispatcher));
    if (!std::exchange(tidyNext, false)) return p;
    int level = 0;
    btDbvtNode* below = p->leaf;
    for (btDbvtNode* n = below->parent; n && level < kLevels; below = n, n = n->parent, ++level) rotate(n, below);
    return p;
  }

 private:
  static constexpr int kLevels = 8;
  static float size(const btDbvtVolume& v) {
    btVector3 e = v.Lengths();
    return e.x() + e.y() + e.z();
  }
  static float merged(const btDbvtNode* a, const btDbvtNode* b) {
    btDbvtVolume m;
    Merge(a->volume, b->volume, m);
    return size(m);
  }
  // `top` has the children `onPath` (which holds the new leaf) and `side`. Swapping `side` with one of
  // onPath's children lifts that child a level; it pays when onPath's box shrinks. top's box stays.
  static void rotate(btDbvtNode* top, btDbvtNode* onPath) {
    if (onPath->isleaf()) return;
    btDbvtNode* side = top->childs[top->childs[0] == onPath ? 1 : 0];
    const float base = size(onPath->volume);
    const float keepFirst = merged(side, onPath->childs[0]);   // side takes the second child's place
    const float keepSecond = merged(side, onPath->childs[1]);  // side takes the first child's place
    if (std::min(keepFirst, keepSecond) >= base) return;
    const int lifted = keepSecond < keepFirst ? 0 : 1;
    btDbvtNode* up = onPath->childs[lifted];
    top->childs[top->childs[0] == side ? 0 : 1] = up;
    up->parent = top;
    onPath->childs[lifted] = side;
    side->parent = onPath;
    Merge(onPath->childs[0]->volume, onPath->childs[1]->volume, onPath->volume);
  }
};

}  // namespace

struct PhysicsWorld::Pair {
  int a = 0, b = 0;  // serials, a < b
  Ref<Collider> ca, cb;
  bool trigger = false;
  bool ended = false;  // a side left since the step that found it
  size_t firstPoint = 0, pointCount = 0;
  Vec3 relativeVelocity;
  bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
};

struct PhysicsWorld::Event {
  enum Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionStay, CollisionExit } kind;
  Ref<Collider> a, b;
  struct {
    size_t first = 0, count = 0;
  } contacts;            // in the step's list of points; normals as seen from a
  Vec3 relativeVelocity;  // a's minus b's
};

// Keeps the colliders of one body (or one object without a body) from meeting each other.
class PhysicsWorld::Filter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    return ownerOf(static_cast<const btCollisionObject*>(p0->m_clientObject)) !=
           ownerOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
  static const void* ownerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kIsCollider) return static_cast<const Collider*>(o->getUserPointer())->owner_;
    if (o->getUserIndex() == kIsBody)
      return &static_cast<const Rigidbody*>(o->getUserPointer())->gameObject();
    return o;
  }
};

GameObject& Collision::otherObject() const { return other->gameObject(); }
Rigidbody* Collision::otherRigidbody() const { return other->attachedRigidbody(); }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      filter_(std::make_unique<Filter>()),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<TidyBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<BodyWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(toBt(gravity_));
  // Objects that moved are marked active; the rest keep their bounds.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  colliders_.forEach([&](Collider& c) { leave(c); });
  bodies_.forEach([&](Rigidbody& b) { leave(b); });
}

uint32_t& PhysicsWorld::slotOf(Collider& c) { return c.slot_; }
uint32_t& PhysicsWorld::slotOf(Rigidbody& b) { return b.slot_; }

std::vector<Collider*> PhysicsWorld::colliders() const {
  std::vector<Collider*> out;
  colliders_.forEach([&](Collider& c) { out.push_back(&c); });
  return out;
}

void PhysicsWorld::setGravity(Vec3 g) {
  if (!finite(g)) return;
  gravity_ = g;
  world_->setGravity(toBt(g));
  bodies_.forEach([](Rigidbody& b) { b.wakeUp(); });
}

// ---- joining and leaving ---------------------------------------------------------------------

void PhysicsWorld::join(Collider& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  if (c.serial_ == 0) c.serial_ = nextSerial_++;
  colliders_.add(c);
  OnObject& on = onObject(c.gameObject().id());
  c.nextOnObject_ = on.colliders;
  on.colliders = &c;
  refresh(c);
}

void PhysicsWorld::leave(Collider& c) {
  if (c.world_ != this) return;
  endPairsOf(c, !c.gameObject().isDestroyed());
  takeOut(c);
  colliders_.remove(c);
  for (Collider** at = &onObject_[c.gameObject().id()].colliders; *at; at = &(*at)->nextOnObject_)
    if (*at == &c) {
      *at = c.nextOnObject_;
      break;
    }
  c.nextOnObject_ = nullptr;
  c.world_ = nullptr;
  follow(c, nullptr);
  c.owner_ = nullptr;
}

void PhysicsWorld::join(Rigidbody& b) {
  if (b.world_ == this) return;
  b.world_ = this;
  if (b.serial_ == 0) b.serial_ = nextSerial_++;
  bodies_.add(b);
  OnObject& on = onObject(b.gameObject().id());
  ++on.bodies;
  if (!on.body) on.body = &b;

  b.syncedPos_ = b.transform().position();
  b.syncedRot_ = b.transform().rotation();
  b.moveVelocity_ = b.velocity_;
  b.moveSpin_ = b.angularVelocity_;
  b.massDirty_ = true;
  b.filterDirty_ = false;
  rejoin(b);
  refreshAround(b);
}

// Bullet's body and its compound, made when the body first needs an entry in Bullet's world: a
// kinematic body with nothing solid (a bullet carrying a trigger) never does.
void PhysicsWorld::makeEntry(Rigidbody& b) {
  b.compound_ = std::make_unique<btCompoundShape>(true, 0);
  btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, b.compound_.get());
  b.body_ = std::make_unique<btRigidBody>(info);
  b.body_->setUserPointer(&b);
  b.body_->setUserIndex(kIsBody);
  b.body_->setFlags(b.body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.body_->setCenterOfMassTransform(toBt(b.syncedPos_, b.syncedRot_));
  b.body_->setLinearVelocity(toBt(b.moveVelocity_));
  b.body_->setAngularVelocity(toBt(b.moveSpin_));
  b.massDirty_ = true;
}

void PhysicsWorld::leave(Rigidbody& b) {
  if (b.world_ != this) return;
  b.velocity_ = b.body_ ? fromBt(b.body_->getLinearVelocity()) : b.moveVelocity_;
  b.angularVelocity_ = b.body_ ? fromBt(b.body_->getAngularVelocity()) : b.moveSpin_;
  OnObject& on = onObject_[b.gameObject().id()];
  --on.bodies;
  if (on.body == &b) {
    on.body = nullptr;
    if (on.bodies > 0)
      for (const auto& comp : b.gameObject().components())  // another body on the same object takes over
        if (auto* o = dynamic_cast<Rigidbody*>(comp.get()); o && o != &b && o->world_ == this) {
          on.body = o;
          break;
        }
  }
  bodies_.remove(b);
  b.world_ = nullptr;
  b.moveToWrite_ = false;
  refreshAround(b);  // its colliders stand alone or join another body
  while (!b.followers_.empty()) follow(*b.followers_.back(), nullptr);  // switched off: they follow nothing
  for (Collider* c : std::vector<Collider*>(b.children_)) takeOut(*c);
  if (b.body_ && b.body_->isInWorld()) world_->removeRigidBody(b.body_.get());
  b.body_.reset();
  b.compound_.reset();
  b.children_.clear();
}

// Re-adds a body with the broad-phase filter and flags of its current kind. A kinematic body with
// nothing solid (a bullet carrying a trigger) stays out of Bullet's world: Bullet would only keep its
// velocity (fixedStep does that), and its broad-phase entry would cost every join, leave and move.
void PhysicsWorld::rejoin(Rigidbody& b) {
  if (!b.body_) {
    if (b.kinematic_ && b.children_.empty()) {
      b.filterDirty_ = false;
      return;
    }
    makeEntry(b);
  }
  btRigidBody& rb = *b.body_;
  if (rb.isInWorld()) world_->removeRigidBody(&rb);
  // Mass first: Bullet files a body as static or moving by its flags when it is added.
  applyMass(b);
  if (b.kinematic_) {
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0);
  }
  int group = b.kinematic_ ? kGroupFixed : kGroupDynamic;
  int mask = b.kinematic_ ? kMaskFixed : kMaskDynamic;
  b.filterDirty_ = false;
  if (b.kinematic_ && b.children_.empty()) return;
  if (b.children_.empty()) group = mask = 0;  // nothing solid to meet anything with
  world_->addRigidBody(&rb, group, mask);
}

void PhysicsWorld::applyMass(Rigidbody& b) {
  btRigidBody& rb = *b.body_;
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.kinematic_) {
    rb.setMassProps(0, btVector3(0, 0, 0));
    // Zero mass marks a body static; a kinematic one must stay moving for its push velocity.
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    btVector3 inertia(0.4f, 0.4f, 0.4f);  // a unit ball, for a body with no solid shape
    inertia *= b.mass_;
    if (!b.children_.empty()) b.compound_->calculateLocalInertia(b.mass_, inertia);
    rb.setCollisionFlags(flags);
    rb.setMassProps(b.mass_, inertia);
  }
  auto free = [&](uint32_t bit) { return (b.constraints_ & bit) ? 0.f : 1.f; };
  rb.setLinearFactor(btVector3(free(kFreezePositionX), free(kFreezePositionY), free(kFreezePositionZ)));
  rb.setAngularFactor(btVector3(free(kFreezeRotationX), free(kFreezeRotationY), free(kFreezeRotationZ)));
  rb.updateInertiaTensor();
  b.massDirty_ = false;
}

Rigidbody* PhysicsWorld::nearestBody(const GameObject& go) const {
  if (bodies_.count() == 0) return nullptr;
  for (const GameObject* g = &go; g; g = g->parent())
    if (g->id() < onObject_.size() && onObject_[g->id()].body) return onObject_[g->id()].body;
  return nullptr;
}

// The colliders the body may gain or lose: those on or below its object, and those following it.
void PhysicsWorld::refreshAround(Rigidbody& b) {
  // Borrows the scratch list's storage (a bullet comes and goes every frame); a nested call makes its own.
  std::vector<Collider*> around;
  around.swap(aroundScratch_);
  around.assign(b.followers_.begin(), b.followers_.end());
  if (b.gameObject().transform().childCount() == 0) {
    collidersOn(b.gameObject(), around);
  } else {
    for (std::vector<GameObject*> stack{&b.gameObject()}; !stack.empty();) {
      GameObject* go = stack.back();
      stack.pop_back();
      collidersOn(*go, around);
      for (Transform* t : go->transform().children()) stack.push_back(&t->gameObject());
    }
  }
  if (around.size() > 1) {
    std::sort(around.begin(), around.end(), [](const Collider* x, const Collider* y) { return x->serial_ < y->serial_; });
    around.erase(std::unique(around.begin(), around.end()), around.end());
  }
  // Only those taking part: one removed or switched off has left already.
  for (Collider* c : around)
    if (c->world_ == this) refresh(*c);
  around.clear();
  if (aroundScratch_.capacity() < around.capacity()) aroundScratch_.swap(around);
}

// Only those taking part: one switched off has left already.
void PhysicsWorld::collidersOn(const GameObject& go, std::vector<Collider*>& out) const {
  if (go.id() >= onObject_.size()) return;
  for (Collider* c = onObject_[go.id()].colliders; c; c = c->nextOnObject_) out.push_back(c);
}

void PhysicsWorld::follow(Collider& c, Rigidbody* body) {
  if (c.nearest_ == body) return;
  if (Rigidbody* was = c.nearest_) {
    auto& f = was->followers_;
    f.erase(std::find(f.begin(), f.end(), &c));
  }
  c.nearest_ = body;
  if (body) body->followers_.push_back(&c);
}

// ---- matching colliders to the scene ---------------------------------------------------------

void PhysicsWorld::refresh() {
  colliders_.forEach([&](Collider& c) {
    // Nothing on its transform chain changed: no pose, scale or body to read again.
    if (c.inWorld_ && !c.shapeDirty_ && !c.gameObject().isDestroyed() &&
        c.syncedVersion_ == c.transform().worldVersion()) {
      if (c.awake_) placeAlone(c, false);
      return;
    }
    refresh(c);
  });
}

void PhysicsWorld::refresh(Collider& c) {
  GameObject& go = c.gameObject();
  if (go.isDestroyed() || !go.activeInHierarchy()) {
    // Marked for removal: it leaves now, silently; switched off: its partners are told.
    if (c.inWorld_ || !go.isDestroyed()) endPairsOf(c, !go.isDestroyed());
    takeOut(c);
    return;
  }
  Rigidbody* nearest = nearestBody(go);
  Rigidbody* host = !c.trigger_ && c.canJoinBody() ? nearest : nullptr;
  Vec3 s = go.transform().lossyScale();
  bool rebuild = c.shapeDirty_ || !c.shape_ || !approx(s, c.builtScale_, 1e-6f);
  follow(c, nearest);
  if (c.inWorld_ && (rebuild || host != c.host_)) takeOut(c);
  c.owner_ = nearest ? &nearest->gameObject() : &go;
  if (!c.inWorld_) {
    if (rebuild) {
      c.shape_ = c.makeShape(s);
      c.builtScale_ = s;
      c.shapeDirty_ = false;
    }
    putIn(c, host);
  } else if (!c.host_) {
    placeAlone(c, false);
  }
  c.syncedVersion_ = go.transform().worldVersion();
}

void PhysicsWorld::putIn(Collider& c, Rigidbody* host) {
  c.inWorld_ = true;
  if (host) {
    Vec3 p, bp = host->transform().position();
    Quat q, bq = host->transform().rotation();
    worldPose(c, p, q);
    Quat inv = bq.conjugate();
    if (!host->body_) makeEntry(*host);
    host->compound_->addChildShape(toBt(inv * (p - bp), inv * q), c.shape_.get());
    host->children_.push_back(&c);
    c.host_ = host;
    host->massDirty_ = true;
    if (host->children_.size() == 1) rejoin(*host);
    host->body_->activate(true);
    if (host->body_->isInWorld()) world_->updateSingleAabb(host->body_.get());
    return;
  }
  c.object_ = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *c.object_;
  o.setCollisionShape(c.shape_.get());
  o.setUserPointer(&c);
  o.setUserIndex(kIsCollider);
  int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
  if (c.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  placeAlone(c, true);
  // A trigger riding a body with no Bullet entry is a bullet: those come and go by the dozen between
  // steps, and only their inserts keep the tree in shape.
  static_cast<TidyBroadphase&>(*broadphase_).tidyNext = c.trigger_ && c.nearest_ && !c.nearest_->body_;
  world_->addCollisionObject(&o, c.trigger_ ? kGroupTrigger : kGroupFixed, c.trigger_ ? kMaskTrigger : kMaskFixed);
}

void PhysicsWorld::takeOut(Collider& c) {
  if (Rigidbody* host = c.host_) {
    auto it = std::find(host->children_.begin(), host->children_.end(), &c);
    if (it != host->children_.end()) {
      // Mirrors btCompoundShape's own swap-with-last removal, so indices keep matching.
      int i = static_cast<int>(it - host->children_.begin());
      host->compound_->removeChildShapeByIndex(i);
      host->compound_->recalculateLocalAabb();
      *it = host->children_.back();
      host->children_.pop_back();
    }
    c.host_ = nullptr;
    if (host->world_ == this) {  // not when the body itself is leaving
      host->massDirty_ = true;
      if (host->children_.empty()) rejoin(*host);
      host->body_->activate(true);
      if (host->body_->isInWorld()) world_->updateSingleAabb(host->body_.get());
    }
  }
  if (c.object_) {
    world_->removeCollisionObject(c.object_.get());
    c.object_.reset();
  }
  c.inWorld_ = false;
  c.awake_ = false;
}

void PhysicsWorld::placeAlone(Collider& c, bool teleport) {
  Vec3 p;
  Quat q;
  worldPose(c, p, q);
  btCollisionObject& o = *c.object_;
  if (!teleport && samePose(p, q, c.syncedPos_, c.syncedRot_)) {
    // Still objects sleep: pairs among them keep what they last found.
    if (o.getActivationState() != ISLAND_SLEEPING) o.forceActivationState(ISLAND_SLEEPING);
    c.awake_ = false;
    return;
  }
  c.syncedPos_ = p;
  c.syncedRot_ = q;
  o.setWorldTransform(toBt(p, q));
  o.setInterpolationWorldTransform(o.getWorldTransform());
  o.forceActivationState(ACTIVE_TAG);
  c.awake_ = true;
  if (o.getBroadphaseHandle()) world_->updateSingleAabb(&o);
}

// ---- bodies around the step ------------------------------------------------------------------

void PhysicsWorld::updateBody(Rigidbody& b, float dt) {
  if (b.filterDirty_) rejoin(b);
  if (!b.body_) return moveWithoutEntry(b, dt);
  btRigidBody& rb = *b.body_;

  // Child colliders that moved against the body.
  Vec3 bp = b.transform().position();
  Quat bq = b.transform().rotation();
  Quat inv = bq.conjugate();
  bool childMoved = false;
  for (size_t i = 0; i < b.children_.size(); ++i) {
    Collider* c = b.children_[i];
    if (&c->gameObject() == &b.gameObject()) continue;  // a fixed offset
    Vec3 p;
    Quat q;
    worldPose(*c, p, q);
    btTransform local = toBt(inv * (p - bp), inv * q);
    const btTransform& was = b.compound_->getChildTransform(static_cast<int>(i));
    if (!samePose(fromBt(local.getOrigin()), fromBt(local.getRotation()), fromBt(was.getOrigin()),
                  fromBt(was.getRotation()))) {
      b.compound_->updateChildTransform(static_cast<int>(i), local, false);
      childMoved = true;
    }
  }
  if (childMoved) {
    b.compound_->recalculateLocalAabb();
    b.massDirty_ = true;
  }

  if (b.massDirty_) applyMass(b);
  rb.setGravity(b.useGravity_ && !b.kinematic_ ? toBt(gravity_) : btVector3(0, 0, 0));

  // Whoever moved the transform since the last step wins; a move overrides that.
  bool moved = !samePose(bp, bq, b.syncedPos_, b.syncedRot_);
  btTransform now = rb.getWorldTransform();
  btTransform base = moved ? toBt(bp, bq) : now;
  btTransform target = base;
  if (b.movePosition_) target.setOrigin(toBt(*b.movePosition_));
  if (b.moveRotation_) target.setRotation(toBt(*b.moveRotation_));
  bool hasMove = b.movePosition_ || b.moveRotation_;
  b.movePosition_.reset();
  b.moveRotation_.reset();
  if (b.kinematic_) {
    if (moved) {  // a teleport: no push
      rb.setWorldTransform(base);
      rb.setInterpolationWorldTransform(base);
    }
    // Bullet turns the distance to the target into the velocity that pushes others.
    if (hasMove) rb.setWorldTransform(target);
    if ((moved || hasMove) && rb.isInWorld()) world_->updateSingleAabb(&rb);
  } else if (moved || hasMove) {
    rb.setCenterOfMassTransform(target);
    rb.activate(true);
    if (rb.isInWorld()) world_->updateSingleAabb(&rb);
  }
  b.syncedPos_ = bp;
  b.syncedRot_ = bq;
}

// What Bullet does with the entry of a kinematic body, for one that has none: a transform set by hand
// is a teleport, a move gives the velocity that reaches its target in the step, and the target is
// written back after the step.
void PhysicsWorld::moveWithoutEntry(Rigidbody& b, float dt) {
  Vec3 bp = b.transform().position();
  Quat bq = b.transform().rotation();
  if (!samePose(bp, bq, b.syncedPos_, b.syncedRot_)) {
    b.syncedPos_ = bp;
    b.syncedRot_ = bq;
  }
  const bool hasMove = b.movePosition_ || b.moveRotation_;
  if (!btFuzzyZero(dt)) b.moveVelocity_ = b.moveSpin_ = {};
  if (!hasMove) return;
  btTransform from = toBt(b.syncedPos_, b.syncedRot_);
  btTransform to = from;
  if (b.movePosition_) to.setOrigin(toBt(*b.movePosition_));
  if (b.moveRotation_) to.setRotation(toBt(*b.moveRotation_));
  b.movePosition_.reset();
  b.moveRotation_.reset();
  if (!btFuzzyZero(dt)) {
    btVector3 v, w;
    btTransformUtil::calculateVelocity(from, to, dt, v, w);
    b.moveVelocity_ = fromBt(v);
    b.moveSpin_ = fromBt(w);
  }
  b.syncedPos_ = fromBt(to.getOrigin());
  b.syncedRot_ = fromBt(to.getRotation());
  b.moveToWrite_ = true;
}

void PhysicsWorld::applyPending(Rigidbody& b, float dt) {
  Vec3 dv = (b.force_ / b.mass_ + b.acceleration_) * dt + b.impulse_ / b.mass_ + b.velocityChange_;
  Vec3 dw = b.angularAcceleration_ * dt + b.angularVelocityChange_;
  btVector3 torque = toBt(b.torque_ * dt + b.torqueImpulse_);
  bool any = dv != Vec3{} || dw != Vec3{} || !torque.fuzzyZero();
  b.force_ = b.acceleration_ = b.impulse_ = b.velocityChange_ = {};
  b.torque_ = b.angularAcceleration_ = b.torqueImpulse_ = b.angularVelocityChange_ = {};
  if (b.kinematic_) return;
  btRigidBody& rb = *b.body_;
  if (any) {
    rb.setLinearVelocity(rb.getLinearVelocity() + toBt(dv) * rb.getLinearFactor());
    btVector3 w = rb.getInvInertiaTensorWorld() * torque + toBt(dw);
    rb.setAngularVelocity(rb.getAngularVelocity() + w * rb.getAngularFactor());
    rb.activate(true);
  }
  b.velocity_ = fromBt(rb.getLinearVelocity());
}

void PhysicsWorld::writeBack(Rigidbody& b) {
  if (!b.body_) {
    if (!b.moveToWrite_) return;
    b.moveToWrite_ = false;
    Transform& t = b.transform();
    t.setPosition(b.syncedPos_);
    t.setRotation(b.syncedRot_);
    b.syncedPos_ = t.position();
    b.syncedRot_ = t.rotation();
    return;
  }
  btRigidBody& rb = *b.body_;
  if (b.kinematic_ ? samePose(fromBt(rb.getWorldTransform().getOrigin()),
                              fromBt(rb.getWorldTransform().getRotation()), b.syncedPos_, b.syncedRot_)
                   : !rb.isActive())
    return;
  Transform& t = b.transform();
  t.setPosition(fromBt(rb.getWorldTransform().getOrigin()));
  t.setRotation(fromBt(rb.getWorldTransform().getRotation()));
  b.syncedPos_ = t.position();
  b.syncedRot_ = t.rotation();
}

void PhysicsWorld::fixedStep(float dt) {
  colliders_.squeeze();
  bodies_.squeeze();
  refresh();
  bodies_.forEach([&](Rigidbody& b) {
    updateBody(b, dt);
    applyPending(b, dt);
    if (!b.body_) return;
    // What Bullet's step does for the kinematic bodies in its world: velocity from the move.
    btRigidBody& rb = *b.body_;
    if (b.kinematic_ && !rb.isInWorld() && !btFuzzyZero(dt) && rb.getActivationState() != ISLAND_SLEEPING)
      rb.saveKinematicState(dt);
  });
  world_->stepSimulation(dt, 0);
  bodies_.forEach([&](Rigidbody& b) { writeBack(b); });
  collectPairs();
  dispatch();
}

void PhysicsWorld::onUnload() {
  pairs_.clear();
  pairsBySecond_.clear();
  events_.clear();
  pendingEnds_.clear();
}

// ---- pairs and callbacks ---------------------------------------------------------------------

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) const {
  if (!o) return nullptr;
  if (o->getUserIndex() == kIsCollider) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() == kIsBody) {
    auto* b = static_cast<Rigidbody*>(o->getUserPointer());
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->children_.size()) return b->children_[childIndex];
  }
  return nullptr;
}

// Its pairs are found by binary search on either side; they stay in place, marked ended.
void PhysicsWorld::endPairsOf(Collider& c, bool tellOthers) {
  auto end = [&](Pair& p) {
    if (p.ended) return;
    p.ended = true;
    // A body resting on what goes must not hang asleep in the air.
    for (Collider* o : {p.ca.get(), p.cb.get()})
      if (o && o != &c && o->nearest_) o->nearest_->wakeUp();
    if (tellOthers)
      pendingEnds_.push_back(Event{p.trigger ? Event::TriggerExit : Event::CollisionExit, p.ca, p.cb, {}, {}});
  };
  const int s = c.serial_;
  auto first = std::lower_bound(pairs_.begin(), pairs_.end(), s, [](const Pair& p, int v) { return p.a < v; });
  for (auto it = first; it != pairs_.end() && it->a == s; ++it) end(*it);
  auto second = std::lower_bound(pairsBySecond_.begin(), pairsBySecond_.end(), s,
                                 [&](uint32_t i, int v) { return pairs_[i].b < v; });
  for (auto it = second; it != pairsBySecond_.end() && pairs_[*it].b == s; ++it) end(pairs_[*it]);
}

void PhysicsWorld::collectPairs() {
  std::vector<Touch>& touches = touches_;
  touches.clear();
  for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    for (int k = 0, pc = m->getNumContacts(); k < pc; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      Collider* a = colliderOf(m->getBody0(), pt.m_index0);
      Collider* b = colliderOf(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b || !a->inWorld_ || !b->inWorld_) continue;
      // Bullet's normal points from b to a: the way a is pushed.
      ContactPoint cp{fromBt(pt.getPositionWorldOnB()), fromBt(pt.m_normalWorldOnB), pt.getDistance()};
      if (a->serial_ > b->serial_) {
        std::swap(a, b);
        cp.normal = -cp.normal;
        cp.point = fromBt(pt.getPositionWorldOnA());
      }
      touches.push_back({a->serial_, b->serial_, a, b, cp});
    }
  }
  std::stable_sort(touches.begin(), touches.end(),
                   [](const Touch& x, const Touch& y) { return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb; });
  // What each side had before the step; a kinematic body's comes from its move.
  auto velocityOf = [](const Collider* c) {
    const Rigidbody* b = c->nearest_;
    return !b ? Vec3{} : b->kinematic_ ? b->velocity() : b->velocity_;
  };
  current_.clear();
  points_.clear();
  for (const Touch& t : touches) {
    if (current_.empty() || current_.back().a != t.sa || current_.back().b != t.sb) {
      Pair p;
      p.a = t.sa;
      p.b = t.sb;
      p.ca = t.a;
      p.cb = t.b;
      p.trigger = t.a->trigger_ || t.b->trigger_;
      p.firstPoint = points_.size();
      p.relativeVelocity = velocityOf(t.a) - velocityOf(t.b);
      current_.push_back(std::move(p));
    }
    points_.push_back(t.p);
    current_.back().pointCount++;
  }

  // Ends first, then begins, then stays, each in serial order.
  events_.clear();
  for (Event& e : pendingEnds_) events_.push_back(std::move(e));
  pendingEnds_.clear();
  auto contactsOf = [](const Pair& p) { return decltype(Event::contacts){p.firstPoint, p.pointCount}; };
  // Both lists are sorted by serials, one entry a pair: one walk matches them. A pair goes on when
  // it is as it was (trigger or solid) and had not ended.
  lastMatched_.assign(pairs_.size(), 0);
  nowMatched_.assign(current_.size(), 0);
  for (size_t i = 0, j = 0; i < pairs_.size() && j < current_.size();) {
    const Pair& was = pairs_[i];
    const Pair& now = current_[j];
    if (was < now) {
      ++i;
    } else if (now < was) {
      ++j;
    } else {
      if (was.trigger == now.trigger) {
        lastMatched_[i] = 1;
        nowMatched_[j] = !was.ended;
      }
      ++i;
      ++j;
    }
  }
  for (size_t i = 0; i < pairs_.size(); ++i)
    if (const Pair& p = pairs_[i]; !p.ended && !lastMatched_[i])
      events_.push_back({p.trigger ? Event::TriggerExit : Event::CollisionExit, p.ca, p.cb, {}, p.relativeVelocity});
  for (size_t j = 0; j < current_.size(); ++j)
    if (const Pair& p = current_[j]; !nowMatched_[j]) {
      if (p.trigger)
        events_.push_back({Event::TriggerEnter, p.ca, p.cb, {}, {}});
      else
        events_.push_back({Event::CollisionEnter, p.ca, p.cb, contactsOf(p), p.relativeVelocity});
    }
  for (size_t j = 0; j < current_.size(); ++j)
    if (const Pair& p = current_[j]; !p.trigger && nowMatched_[j])
      events_.push_back({Event::CollisionStay, p.ca, p.cb, contactsOf(p), p.relativeVelocity});
  pairs_.swap(current_);
  pairsBySecond_.resize(pairs_.size());
  for (uint32_t i = 0; i < pairsBySecond_.size(); ++i) pairsBySecond_[i] = i;
  std::sort(pairsBySecond_.begin(), pairsBySecond_.end(), [&](uint32_t x, uint32_t y) { return pairs_[x].b < pairs_[y].b; });
}

void PhysicsWorld::dispatch() {
  // The batch and its points are taken out first: a callback may run another step.
  std::vector<Event> batch;
  batch.swap(events_);
  std::vector<ContactPoint> points;
  points.swap(points_);
  // One record for the whole batch: its contact list keeps its room instead of being allocated
  // for every side of every contact.
  Collision col;
  for (const Event& e : batch) {
    deliver(e, true, points, col);
    deliver(e, false, points, col);
  }
  if (points_.empty()) points_.swap(points);  // the room is kept for the next step
}

void PhysicsWorld::deliver(const Event& e, bool firstSide, const std::vector<ContactPoint>& points, Collision& col) {
  Collider* own = (firstSide ? e.a : e.b).get();
  Collider* other = (firstSide ? e.b : e.a).get();
  if (!own || !other) return;
  col.own = nullptr;
  col.other = nullptr;
  col.contacts.clear();
  col.relativeVelocity = {};
  if (e.kind == Event::CollisionEnter || e.kind == Event::CollisionStay || e.kind == Event::CollisionExit) {
    col.own = own;
    col.other = other;
    auto from = points.begin() + static_cast<std::ptrdiff_t>(e.contacts.first);
    col.contacts.assign(from, from + static_cast<std::ptrdiff_t>(e.contacts.count));
    col.relativeVelocity = firstSide ? e.relativeVelocity : -e.relativeVelocity;
    if (!firstSide)
      for (ContactPoint& p : col.contacts) p.normal = -p.normal;
  }
  // The collider's own object, and the body's object when that is another one.
  GameObject* receivers[2] = {&own->gameObject(), nullptr};
  if (Rigidbody* b = own->attachedRigidbody(); b && &b->gameObject() != receivers[0])
    receivers[1] = &b->gameObject();
  for (GameObject* go : receivers) {
    if (!go) continue;
    // Index loop: a callback may add components.
    for (size_t i = 0; i < go->components().size(); ++i) {
      if (go->isDestroyed() || !go->activeInHierarchy()) break;  // removed or switched off by a callback
      Component* k = go->components()[i].get();
      if (!k->isActiveAndEnabled()) continue;
      switch (e.kind) {
        case Event::TriggerEnter: k->OnTriggerEnter(*other); break;
        case Event::TriggerExit: k->OnTriggerExit(*other); break;
        case Event::CollisionEnter: k->OnCollisionEnter(col); break;
        case Event::CollisionStay: k->OnCollisionStay(col); break;
        case Event::CollisionExit: k->OnCollisionExit(col); break;
      }
    }
  }
}

// ---- queries ---------------------------------------------------------------------------------

bool PhysicsWorld::passes(const Collider* c, LayerMask mask, QueryTriggers triggers) const {
  return c && c->world_ == this && c->inWorld_ && mask.contains(c->layer()) &&
         !(triggers == QueryTriggers::Ignore && c->trigger_) && !c->gameObject().isDestroyed();
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
  Vec3 dir = direction.normalized();
  if (!finite(origin) || !finite(dir) || dir == Vec3{} || !(maxDistance > 0)) return std::nullopt;
  float length = std::min(maxDistance, kMaxQueryDistance);
  struct Callback : btCollisionWorld::RayResultCallback {
    const PhysicsWorld* w;
    LayerMask mask;
    QueryTriggers triggers;
    Collider* hit = nullptr;
    btVector3 normal;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = w->colliderOf(r.m_collisionObject, child);
      if (!w->passes(c, mask, triggers) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      hit = c;
      normal = normalInWorld ? r.m_hitNormalLocal
                             : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      return r.m_hitFraction;
    }
  } cb;
  cb.w = this;
  cb.mask = mask;
  cb.triggers = triggers;
  world_->rayTest(toBt(origin), toBt(origin + dir * length), cb);
  if (!cb.hit) return std::nullopt;
  float d = cb.m_closestHitFraction * length;
  return RaycastHit{cb.hit, origin + dir * d, fromBt(cb.normal.normalized()), d};
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 centre, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> out;
  if (!finite(centre) || !(radius > 0) || !std::isfinite(radius)) return out;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(toBt(centre, Quat::identity()));
  struct Callback : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* w;
    const btCollisionObject* probe;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<Collider*>* out;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      if (cp.getDistance() > 0) return 0;  // near, not touching
      bool first = w0->getCollisionObject() == probe;
      Collider* c = w->colliderOf((first ? w1 : w0)->getCollisionObject(), first ? i1 : i0);
      if (w->passes(c, mask, triggers)) out->push_back(c);
      return 0;
    }
  } cb;
  cb.w = this;
  cb.probe = &probe;
  cb.mask = mask;
  cb.triggers = triggers;
  cb.out = &out;
  world_->contactTest(&probe, cb);
  std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return x->serial_ < y->serial_; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<RaycastHit> PhysicsWorld::sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                    LayerMask mask, QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  Vec3 dir = direction.normalized();
  if (!finite(origin) || !finite(dir) || dir == Vec3{} || !(maxDistance >= 0) || !(radius > 0) ||
      !std::isfinite(radius))
    return hits;
  for (Collider* c : overlapSphere(origin, radius, mask, triggers)) hits.push_back({c, origin, -dir, 0});
  float length = std::min(maxDistance, kMaxQueryDistance);
  if (length > 0) {
    btSphereShape sphere(radius);
    struct Callback : btCollisionWorld::ConvexResultCallback {
      const PhysicsWorld* w;
      LayerMask mask;
      QueryTriggers triggers;
      float length;
      std::vector<RaycastHit>* hits;
      size_t firstSwept;
      bool needsCollision(btBroadphaseProxy*) const override { return true; }
      btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = w->colliderOf(r.m_hitCollisionObject, child);
        if (!w->passes(c, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit h{c, fromBt(r.m_hitPointLocal), fromBt(n.normalized()), r.m_hitFraction * length};
        for (size_t i = 0; i < hits->size(); ++i)
          if ((*hits)[i].collider == c) {
            if (i >= firstSwept && h.distance < (*hits)[i].distance) (*hits)[i] = h;
            return m_closestHitFraction;
          }
        hits->push_back(h);
        return m_closestHitFraction;  // stays 1: every hit along the way counts
      }
    } cb;
    cb.w = this;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.length = length;
    cb.hits = &hits;
    cb.firstSwept = hits.size();
    world_->convexSweepTest(&sphere, toBt(origin, Quat::identity()), toBt(origin + dir * length, Quat::identity()),
                            cb);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
    return x.distance != y.distance ? x.distance < y.distance : x.collider->serial_ < y.collider->serial_;
  });
  return hits;
}

}  // namespace engine
