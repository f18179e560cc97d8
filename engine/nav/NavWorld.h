#pragma once
// The scene's navigation (`scene.system<NavWorld>()`): one navigation mesh built from the switched-on
// NavMeshSource boxes, and a Detour crowd that moves the NavMeshAgents over it.
//
// The mesh is built lazily at the start of the first frame after a load (before any Start), or at the
// start of the frame after requestRebuild(); build() does it at once. A build with no walkable source,
// or one that leaves no room for an agent, logs one line and leaves the scene without a mesh: agents
// stay where they are and setDestination answers false. After the frame's Update the crowd advances
// and every agent's position is written back to its transform. A load drops the mesh, the crowd and
// every registration.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavBuild.h"
#include "engine/nav/NavSettings.h"

class dtCrowd;
class dtNavMeshQuery;
struct dtCrowdAgentParams;

namespace engine {

class NavMeshAgent;
class NavMeshSource;

class NavWorld : public SceneSystem {
 public:
  explicit NavWorld(Scene& scene);
  ~NavWorld() override;

  // Read at the next build.
  void setSettings(const NavSettings& s) { settings_ = s; }
  const NavSettings& settings() const { return settings_; }

  void requestRebuild() { due_ = true; }
  // Builds now from the sources switched on now; agents rejoin where they stand. False when no mesh
  // came out.
  bool build();
  bool buildDue() const { return due_; }
  bool ready() const { return crowd_ != nullptr; }
  int polyCount() const { return polyCount_; }
  // Agents walking in the crowd now (switched-off, removed and off-mesh agents are not).
  int agentCount() const;
  // The mesh point nearest `p` within settings().searchExtents, if any.
  std::optional<Vec3> nearestPoint(Vec3 p) const;

  void beginFrame(float dt) override;
  void update(float dt) override;
  void onUnload() override;

  // Bookkeeping the components do as they switch on and off.
  void addSource(NavMeshSource& s);
  void removeSource(NavMeshSource& s);
  void addAgent(NavMeshAgent& a);
  void removeAgent(NavMeshAgent& a);

 private:
  friend class NavMeshAgent;
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const;
  };
  struct CrowdDeleter {
    void operator()(dtCrowd* c) const;
  };

  // Agent operations, reached through NavMeshAgent.
  bool setDestination(NavMeshAgent& a, Vec3 target);
  void setStopped(NavMeshAgent& a, bool stopped);
  void resetPath(NavMeshAgent& a);
  Vec3 velocity(const NavMeshAgent& a) const;
  void setVelocity(NavMeshAgent& a, Vec3 v);
  float remainingDistance(const NavMeshAgent& a) const;
  bool requestPending(const NavMeshAgent& a) const;
  bool warp(NavMeshAgent& a, Vec3 position);

  uint32_t nearestPoly(Vec3 p, Vec3& onMesh) const;
  bool join(NavMeshAgent& a, bool quiet);
  void joinWaiting();
  bool sync(NavMeshAgent& a, bool quiet);
  bool place(NavMeshAgent& a, Vec3 position);
  void leaveCrowd(NavMeshAgent& a);
  void requestMove(NavMeshAgent& a);
  void follow(NavMeshAgent& a, float dt);
  bool arrived(const NavMeshAgent& a) const;
  void fillParams(const NavMeshAgent& a, dtCrowdAgentParams& p) const;
  void teardown();

  Scene& scene_;
  NavSettings settings_;
  bool due_ = true;
  bool crowdFullLogged_ = false;
  int polyCount_ = 0;
  std::vector<Ref<NavMeshSource>> sources_;
  std::vector<Ref<NavMeshAgent>> agents_;
  // Declared in this order so the crowd and the query go before the mesh they use.
  NavMeshPtr mesh_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
};

}  // namespace engine
