/*
 * Forwards the component's calls to the NavWorld it is registered with and answers path queries
 * from the goal state that NavWorld keeps in it. The world pointer is set on registration and
 * cleared on removal, unload or destruction of the system, so calls made outside that span fall
 * back to a neutral answer.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavWorld.h"

namespace engine {

void NavMeshAgent::OnEnable() { scene().system<NavWorld>().addAgent(*this); }

void NavMeshAgent::OnDisable() {
  if (world_) world_->removeAgent(*this);
}

bool NavMeshAgent::setDestination(Vec3 target) { return world_ && world_->setDestination(*this, target); }

bool NavMeshAgent::hasPath() const { return goal_ == Goal::Walking && !pathPending(); }

bool NavMeshAgent::pathPending() const {
  return goal_ == Goal::Unresolved || (goal_ == Goal::Walking && world_ && world_->requestPending(*this));
}

float NavMeshAgent::remainingDistance() const { return world_ ? world_->remainingDistance(*this) : 0.f; }

void NavMeshAgent::resetPath() {
  if (world_) world_->resetPath(*this);
  goal_ = Goal::None;
}

// Without a world the flag is only stored; NavWorld reads it before it requests a path.
void NavMeshAgent::setIsStopped(bool stopped) {
  if (world_)
    world_->setStopped(*this, stopped);
  else
    stopped_ = stopped;
}

Vec3 NavMeshAgent::velocity() const { return world_ ? world_->velocity(*this) : Vec3{}; }

void NavMeshAgent::setVelocity(Vec3 v) {
  if (world_) world_->setVelocity(*this, v);
}

bool NavMeshAgent::warp(Vec3 position) { return world_ && world_->warp(*this, position); }

}  // namespace engine
