#pragma once
// The scene's physics service on Bullet: steps bodies, reports triggers and contacts, answers queries.
//
// One fixed step (fixedStep, after every FixedUpdate):
//   1. colliders and bodies are matched to the scene: new shapes, bodies joined, transforms read
//   2. gathered forces and moves are applied, Bullet steps once
//   3. dynamic bodies write their pose back to their transforms
//   4. trigger and contact callbacks go out: ends, then begins, then stays
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SlotList.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace engine {

enum class QueryTriggers { Include, Ignore };

class PhysicsWorld : public SceneSystem {
 public:
  // Queries with no length limit stop this far away.
  static constexpr float kMaxQueryDistance = 10000.f;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g);

  // The first collider along the ray.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    LayerMask mask = LayerMask::defaultRaycast(),
                                    QueryTriggers triggers = QueryTriggers::Include);
  // Every collider the swept sphere touches, nearest first; those inside it at the start come first
  // with distance 0 and the sweep's origin as their point.
  std::vector<RaycastHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                        float maxDistance = std::numeric_limits<float>::infinity(),
                                        LayerMask mask = LayerMask::defaultRaycast(),
                                        QueryTriggers triggers = QueryTriggers::Include);
  // Every collider overlapping the sphere, in the order the colliders first joined the world.
  std::vector<Collider*> overlapSphere(Vec3 centre, float radius, LayerMask mask = LayerMask::all(),
                                       QueryTriggers triggers = QueryTriggers::Include);

  // Colliders taking part, in the order they (last) joined (for navigation and debugging).
  std::vector<Collider*> colliders() const;

  void fixedStep(float dt) override;
  void onUnload() override;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Pair;
  struct Event;
  struct Touch {
    int sa, sb;  // the serials, copied so sorting reads no collider
    Collider* a;
    Collider* b;
    ContactPoint p;
  };
  class Filter;

  // Joining and leaving, from the components' OnEnable/OnDisable.
  void join(Collider& c);
  void leave(Collider& c);
  void join(Rigidbody& b);
  void leave(Rigidbody& b);

  void refresh();
  void refresh(Collider& c);
  void refreshAround(Rigidbody& b);
  void collidersOn(const GameObject& go, std::vector<Collider*>& out) const;
  Rigidbody* nearestBody(const GameObject& go) const;
  void takeOut(Collider& c);
  void putIn(Collider& c, Rigidbody* host);
  void rejoin(Rigidbody& b);
  void makeEntry(Rigidbody& b);
  void moveWithoutEntry(Rigidbody& b, float dt);
  void applyMass(Rigidbody& b);
  void placeAlone(Collider& c, bool teleport);
  void updateBody(Rigidbody& b, float dt);
  void applyPending(Rigidbody& b, float dt);
  void writeBack(Rigidbody& b);
  void follow(Collider& c, Rigidbody* body);
  void endPairsOf(Collider& c, bool tellOthers);
  void collectPairs();
  void dispatch();
  void deliver(const Event& e, bool firstSide, const std::vector<ContactPoint>& points, Collision& col);
  Collider* colliderOf(const btCollisionObject* o, int childIndex) const;
  bool passes(const Collider* c, LayerMask mask, QueryTriggers triggers) const;

  Scene& scene_;
  Vec3 gravity_{0, -9.81f, 0};
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  static uint32_t& slotOf(Collider& c);
  static uint32_t& slotOf(Rigidbody& b);

  int nextSerial_ = 1;
  SlotList<Collider, &PhysicsWorld::slotOf> colliders_;
  SlotList<Rigidbody, &PhysicsWorld::slotOf> bodies_;
  // By object id: what takes part on that object, found without asking its components for their type.
  struct OnObject {
    Rigidbody* body = nullptr;      // the body on that object, or null
    Collider* colliders = nullptr;  // chained through Collider::nextOnObject_
    uint32_t bodies = 0;            // bodies taking part on it (more than one is rare)
  };
  std::vector<OnObject> onObject_;
  OnObject& onObject(uint32_t id) {
    if (id >= onObject_.size()) onObject_.resize(id + 1);
    return onObject_[id];
  }
  std::vector<Pair> pairs_;    // touching after the last step, sorted by serials
  std::vector<uint32_t> pairsBySecond_;  // indices into pairs_, sorted by the second serial
  std::vector<Pair> current_;  // scratch for the step being collected
  std::vector<uint8_t> lastMatched_, nowMatched_;  // scratch: which pairs go on from the last step
  std::vector<Touch> touches_;
  std::vector<ContactPoint> points_;
  std::vector<Event> events_;
  std::vector<Collider*> aroundScratch_;  // refreshAround's list, kept between calls
  std::vector<Event> pendingEnds_;  // pairs ended by a collider switched off, told at the next step
};

}  // namespace engine
