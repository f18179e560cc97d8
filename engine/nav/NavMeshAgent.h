#pragma once
// Walks its object over the navigation mesh as one member of the scene's crowd (NavWorld).
//
// The crowd moves the agent after the frame's Update and writes the position (plus `baseOffset`)
// back to the transform; moving the transform by hand puts the agent there at the next update, as
// warp() does at once. While it walks, the object turns toward its direction of travel at
// `angularSpeed`; a standing agent keeps whatever rotation it is given.
//
// An agent enabled before the mesh exists joins the crowd once the mesh is built, and a destination
// given meanwhile is kept until then. An agent switched off or removed leaves the crowd and forgets
// its path. Arrival: within `stoppingDistance` of the destination along the path (at least 0.05) the
// agent drops its path and brakes at `acceleration`.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavWorld;

class NavMeshAgent : public Component {
 public:
  // Designer values, read every frame.
  float speed = 3.5f;          // top speed, units per second
  float acceleration = 8.f;    // units per second², speeding up and braking
  float angularSpeed = 120.f;  // degrees per second, turning toward the direction of travel
  float stoppingDistance = 0.f;
  float radius = 0.5f;         // for avoiding other agents; the mesh keeps its own clearance
  float height = 2.f;
  float baseOffset = 0.f;      // height of the object's origin above the mesh
  bool updateRotation = true;

  // Asks for a path to the point of the mesh nearest `target`. False, with nothing changed, when no
  // mesh point lies near it, when the agent is off the mesh, or when the scene has no mesh to build.
  bool setDestination(Vec3 target);
  // The point the agent is heading for (on the mesh once resolved); its own position before any.
  Vec3 destination() const { return destination_; }
  // A path is held and being followed (or would be, once resumed).
  bool hasPath() const;
  // A destination was given and its path is not computed yet (also while waiting for the mesh).
  bool pathPending() const;
  // Distance along the path to the destination; 0 with no path; the straight distance while pending.
  float remainingDistance() const;
  void resetPath();

  // A stopped agent keeps its path and brakes; resume() walks on along it.
  bool isStopped() const { return stopped_; }
  void setIsStopped(bool stopped);
  void stop() { setIsStopped(true); }
  void resume() { setIsStopped(false); }

  // The crowd's velocity. Setting it replaces the current one, from which a walking agent speeds up
  // again along its path and a standing or stopped one brakes; zero halts a stopped agent at once.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);

  // Puts the agent at the mesh point nearest `position`; false (and no move) when none is near.
  bool warp(Vec3 position);
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavWorld;
  enum class Goal { None, Unresolved, Walking };

  NavWorld* world_ = nullptr;
  int crowdIndex_ = -1;
  Goal goal_ = Goal::None;
  Vec3 destination_{};
  uint32_t targetRef_ = 0;  // the destination's polygon
  bool stopped_ = false;
  bool destinationSet_ = false;
  bool loggedOffMesh_ = false;
  Vec3 lastWritten_{};
};

}  // namespace engine
