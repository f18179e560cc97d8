/*
 * Builds the mesh from the registered sources and moves the registered agents over it with a
 * Detour crowd. beginFrame builds when a build is due; update then brings the crowd in line with
 * transforms and settings, steps it, and writes positions back. An agent is in the crowd exactly
 * while its crowdIndex_ is not negative. Its goal is Unresolved while the destination still has to
 * be found on the mesh and Walking afterwards. Leaving the crowd turns Walking back into
 * Unresolved, so the destination survives a rebuild and is looked up again on joining.
 */
#include "engine/nav/NavWorld.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

namespace {

constexpr int kQueryNodes = 2048;
// Also sizes the stack arrays in remainingDistance.
constexpr int kMaxPathPolys = 256;
constexpr float kArriveDistance = 0.05f;  // the crowd only creeps the last bit toward its goal
// A smaller difference counts as rounding, both for a transform and for a repeated destination.
constexpr float kMovedByHand = 1e-3f;
constexpr float kTurnSpeed = 0.1f;        // slower than this the agent keeps its facing
constexpr float kMaxCrowdStep = 0.05f;    // longer frames (a stall) advance the crowd in pieces
constexpr int kMaxCrowdSteps = 4;

std::string text(Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return buf;
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Negative values become 0, while NaN and infinity give the fallback, so a bad designer value
// never reaches the crowd.
float nonNegative(float v, float fallback) { return std::isfinite(v) ? std::max(v, 0.f) : fallback; }

Vec3 vec(const float* p) { return {p[0], p[1], p[2]}; }

template <class T>
void dropRef(std::vector<Ref<T>>& list, T& item) {
  // References whose object has died are swept out along with the item.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r.get() == &item; }),
             list.end());
}

}  // namespace

void NavWorld::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
void NavWorld::CrowdDeleter::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

NavWorld::NavWorld(Scene& scene) : scene_(scene) {}

// Agents can outlive this system and would otherwise call through a dangling pointer.
NavWorld::~NavWorld() {
  for (auto& r : agents_)
    if (NavMeshAgent* a = r.get()) a->world_ = nullptr, a->crowdIndex_ = -1;
}

// ---- building ------------------------------------------------------------------------------

bool NavWorld::build() {
  teardown();
  // Cleared before the attempt, so a failed build is not repeated every frame.
  due_ = false;
  std::vector<NavBox> boxes;
  for (auto& r : sources_) {
    NavMeshSource* s = r.get();
    if (!s || !s->isActiveAndEnabled()) continue;
    NavBox box{s->worldCorners(), s->kind == NavMeshSource::Kind::Walkable};
    // One NaN or infinite corner would spoil the bounds of the whole level, so only that source is
    // left out.
    if (!std::all_of(box.corners.begin(), box.corners.end(), finite)) {
      log().warning("navigation: source \"" + s->gameObject().path() + "\" has a box that is not finite; skipped");
      continue;
    }
    boxes.push_back(box);
  }
  NavBuildResult built = buildNavMesh(boxes, settings_);
  if (!built.mesh) {
    log().warning("navigation: no mesh built (" + built.error + "); agents stay put");
    return false;
  }
  mesh_ = std::move(built.mesh);
  polyCount_ = built.polyCount;
  query_.reset(dtAllocNavMeshQuery());
  crowd_.reset(dtAllocCrowd());
  if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes)) || !crowd_ ||
      !crowd_->init(std::max(settings_.maxAgents, 1), std::max(settings_.maxAgentRadius, 0.1f), mesh_.get())) {
    log().error("navigation: could not set up the crowd; agents stay put");
    // Drops the mesh too, so the rest of the code can take a crowd to mean that mesh and query
    // exist as well.
    teardown();
    return false;
  }
  // Medium quality: good enough among a few dozen agents at a fraction of the default's cost.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  // Slot 0 is the one fillParams selects for each agent.
  crowd_->setObstacleAvoidanceParams(0, &avoid);
  joinWaiting();
  return true;
}

// Agents stay registered and keep their destinations; only what refers to the old mesh is dropped.
void NavWorld::teardown() {
  for (auto& r : agents_)
    if (NavMeshAgent* a = r.get()) {
      a->crowdIndex_ = -1;
      // The point is found again on the next mesh.
      if (a->goal_ == NavMeshAgent::Goal::Walking) a->goal_ = NavMeshAgent::Goal::Unresolved;
    }
  // The crowd and the query both point into the mesh, so they go first.
  crowd_.reset();
  query_.reset();
  mesh_.reset();
  polyCount_ = 0;
}

void NavWorld::onUnload() {
  // Runs while the agent list is still full, because it has to reset every crowd index.
  teardown();
  for (auto& r : agents_)
    if (NavMeshAgent* a = r.get()) a->world_ = nullptr;
  // Once the list is empty the destructor can no longer reach these agents, which is why their
  // world pointers were cleared just before.
  agents_.clear();
  sources_.clear();
  // The next scene gets its build on its first frame.
  due_ = true;
  crowdFullLogged_ = false;
}

std::optional<Vec3> NavWorld::nearestPoint(Vec3 p) const {
  Vec3 on;
  if (!nearestPoly(p, on)) return std::nullopt;
  return on;
}

// Returns 0 when there is no mesh, the point is not finite or no polygon lies within the search
// box; onMesh is then left untouched. Passing &p.x relies on Vec3 being three consecutive floats.
uint32_t NavWorld::nearestPoly(Vec3 p, Vec3& onMesh) const {
  if (!query_ || !finite(p)) return 0;
  dtQueryFilter filter;
  dtPolyRef ref = 0;
  float out[3];
  // Detour reports success even when the box holds no polygon, so the reference has to be tested
  // as well.
  if (dtStatusFailed(query_->findNearestPoly(&p.x, &settings_.searchExtents.x, &filter, &ref, out)) || !ref)
    return 0;
  onMesh = vec(out);
  return ref;
}

// Counts the agents in the crowd, not those registered and still waiting.
int NavWorld::agentCount() const {
  int n = 0;
  for (auto& r : agents_)
    if (NavMeshAgent* a = r.get(); a && a->crowdIndex_ >= 0) ++n;
  return n;
}

// ---- registration --------------------------------------------------------------------------

void NavWorld::addSource(NavMeshSource& s) {
  // Dropping first keeps a source that registers twice from being listed twice. The mesh is not
  // marked for a rebuild.
  dropRef(sources_, s);
  sources_.emplace_back(&s);
}

void NavWorld::removeSource(NavMeshSource& s) { dropRef(sources_, s); }

void NavWorld::addAgent(NavMeshAgent& a) {
  dropRef(agents_, a);
  agents_.emplace_back(&a);
  a.world_ = this;
  if (crowd_) join(a, true);  // it may not be in its place yet: complain only at the next update
}

void NavWorld::removeAgent(NavMeshAgent& a) {
  if (a.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
  // Unlike leaveCrowd, this forgets the goal, so an agent enabled again does not walk on.
  a.goal_ = NavMeshAgent::Goal::None;
  a.world_ = nullptr;
  dropRef(agents_, a);
}

// ---- the crowd -----------------------------------------------------------------------------

void NavWorld::fillParams(const NavMeshAgent& a, dtCrowdAgentParams& p) const {
  p = dtCrowdAgentParams{};
  // The upper limit repeats the value the crowd was initialised with, which no agent may exceed.
  // With the default of 2, a radius of 3 becomes 2 and a radius of 0 becomes 0.01.
  p.radius = std::clamp(nonNegative(a.radius, 0.5f), 0.01f, std::max(settings_.maxAgentRadius, 0.1f));
  p.height = std::max(nonNegative(a.height, 2.f), 0.1f);
  p.maxAcceleration = nonNegative(a.acceleration, 0.f);
  p.maxSpeed = nonNegative(a.speed, 0.f);
  p.collisionQueryRange = p.radius * 12.f;
  p.pathOptimizationRange = p.radius * 30.f;
  // Avoidance only among other agents: alone, its wall look-ahead brakes an agent metres before its
  // goal, and a standing agent should brake straight to rest.
  bool walking = a.goal_ == NavMeshAgent::Goal::Walking && !a.stopped_;
  // join calls this before the agent has an index, hence the test. The neighbour count comes from
  // the last crowd step.
  bool crowded = a.crowdIndex_ >= 0 && crowd_->getAgent(a.crowdIndex_)->nneis > 0;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  (walking && crowded ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
}

// Enters the crowd at the mesh point nearest the transform, snaps the object there and resumes an
// unresolved destination. On failure the agent stays registered and update tries again each frame;
// quiet suppresses only the off-mesh warning.
bool NavWorld::join(NavMeshAgent& a, bool quiet) {
  Vec3 at = a.transform().position() - Vec3{0, a.baseOffset, 0};
  Vec3 on;
  dtPolyRef ref = nearestPoly(at, on);
  if (!ref) {
    if (quiet) return false;
    // Logged once until the agent next joins, since the attempt repeats every frame.
    if (!a.loggedOffMesh_)
      log().warning("navigation: agent \"" + a.gameObject().path() + "\" at " + text(at) +
                    " is not near the navigation mesh; it stays put");
    a.loggedOffMesh_ = true;
    return false;
  }
  dtCrowdAgentParams params;
  fillParams(a, params);
  int idx = crowd_->addAgent(&on.x, &params);
  if (idx < 0) {
    if (!crowdFullLogged_)
      log().warning("navigation: the crowd is full (" + std::to_string(settings_.maxAgents) + " agents); \"" +
                    a.gameObject().path() + "\" waits");
    crowdFullLogged_ = true;
    return false;
  }
  a.crowdIndex_ = idx;
  a.loggedOffMesh_ = false;
  a.transform().setPosition(on + Vec3{0, a.baseOffset, 0});
  // Read back rather than computed, so rounding inside the transform does not look like a move by
  // hand.
  a.lastWritten_ = a.transform().position();
  if (!a.destinationSet_) a.destination_ = on;
  if (a.goal_ == NavMeshAgent::Goal::Unresolved) {
    Vec3 goal;
    // A polygon reference is only good for the mesh it came from, so the destination is searched
    // again.
    if (dtPolyRef goalRef = nearestPoly(a.destination_, goal)) {
      a.goal_ = NavMeshAgent::Goal::Walking;
      a.destination_ = goal;
      a.targetRef_ = goalRef;
      // Does nothing for a stopped agent; the request then goes out when it resumes.
      requestMove(a);
    } else {
      a.goal_ = NavMeshAgent::Goal::None;
      log().warning("navigation: agent \"" + a.gameObject().path() + "\": destination " + text(a.destination_) +
                    " is not near the navigation mesh");
    }
  }
  return true;
}

void NavWorld::joinWaiting() {
  if (!crowd_) return;
  for (auto& r : agents_)
    if (NavMeshAgent* a = r.get(); a && a->crowdIndex_ < 0) join(*a, false);
}

// A spawned object is usually placed after its components woke: catch up with a transform moved by
// hand, and let a waiting agent join where it stands now.
bool NavWorld::sync(NavMeshAgent& a, bool quiet) {
  if (!crowd_) return false;
  if (a.crowdIndex_ < 0) return join(a, quiet);
  Vec3 p = a.transform().position();
  // A move of half a millimetre is ignored, while a larger one re-places the agent at the new
  // spot. If place finds no mesh there, the agent is still in the crowd at its old position and
  // has to be taken out.
  if ((p - a.lastWritten_).length() <= kMovedByHand || place(a, p)) return true;
  leaveCrowd(a);  // moved off the mesh; it joins again when back near it
  return false;
}

void NavWorld::leaveCrowd(NavMeshAgent& a) {
  if (a.crowdIndex_ >= 0) crowd_->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
  if (a.goal_ == NavMeshAgent::Goal::Walking) a.goal_ = NavMeshAgent::Goal::Unresolved;
}

// The crowd cannot teleport an agent: it leaves and joins again at the new spot.
bool NavWorld::place(NavMeshAgent& a, Vec3 position) {
  Vec3 on;
  // Searched before anything changes, so a failed placement leaves the agent where it was, still
  // in the crowd.
  if (!nearestPoly(position - Vec3{0, a.baseOffset, 0}, on)) return false;
  leaveCrowd(a);
  // join takes its position from the transform, so this has to come first.
  a.transform().setPosition(on + Vec3{0, a.baseOffset, 0});
  return join(a, false);
}

void NavWorld::requestMove(NavMeshAgent& a) {
  // Callers may call this in any state: the goal is kept, and the request goes out later from join
  // or setStopped.
  if (a.crowdIndex_ < 0 || a.stopped_ || a.goal_ != NavMeshAgent::Goal::Walking) return;
  crowd_->requestMoveTarget(a.crowdIndex_, a.targetRef_, &a.destination_.x);
}

void NavWorld::beginFrame(float) {
  if (due_) build();
}

void NavWorld::update(float dt) {
  if (!crowd_) return;
  dtCrowdAgentParams params;
  for (auto& r : agents_) {
    NavMeshAgent* a = r.get();
    // The first pass finishes before the crowd steps, so that avoidance sees every agent at its
    // current place and settings.
    if (!a || !sync(*a, false)) continue;
    fillParams(*a, params);
    crowd_->updateAgentParameters(a->crowdIndex_, &params);
  }
  if (dt > 0) {
    // A frame of 0.12 s runs as 3 steps of 0.04. A frame of 1 s is capped at 4 steps of 0.25, so
    // long stalls take larger steps rather than losing time.
    int steps = std::clamp(static_cast<int>(std::ceil(dt / kMaxCrowdStep)), 1, kMaxCrowdSteps);
    for (int i = 0; i < steps; ++i) crowd_->update(dt / static_cast<float>(steps), nullptr);
  }
  for (auto& r : agents_)
    if (NavMeshAgent* a = r.get(); a && a->crowdIndex_ >= 0) follow(*a, dt);
}

bool NavWorld::arrived(const NavMeshAgent& a) const {
  const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
  if (ag->ncorners == 0) return true;
  // The crowd keeps only the next few corners. Unless the last one is flagged as the path's end,
  // the goal lies beyond them and the sum below would be too short.
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) return false;
  float along = 0;
  Vec3 from = vec(ag->npos);
  // Measured along the corners, so a goal just behind a wall does not count as reached.
  for (int i = 0; i < ag->ncorners; ++i) {
    Vec3 c = vec(&ag->cornerVerts[i * 3]);
    along += distance(from, c);
    from = c;
  }
  return along <= std::max(nonNegative(a.stoppingDistance, 0.f), kArriveDistance);
}

void NavWorld::follow(NavMeshAgent& a, float dt) {
  const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
  if (a.goal_ == NavMeshAgent::Goal::Walking && !a.stopped_) {
    bool failed = ag->targetState == DT_CROWDAGENT_TARGET_FAILED;
    // Corners are only meaningful for a valid target; while a request is pending they could report
    // a false arrival.
    if (failed || (ag->targetState == DT_CROWDAGENT_TARGET_VALID && arrived(a))) {
      a.goal_ = NavMeshAgent::Goal::None;
      crowd_->resetMoveTarget(a.crowdIndex_);
    }
  }
  Transform& t = a.transform();
  t.setPosition(vec(ag->npos) + Vec3{0, a.baseOffset, 0});
  a.lastWritten_ = t.position();
  // Height is left out, so walking on a slope does not tilt the object.
  Vec3 flat{ag->vel[0], 0, ag->vel[2]};
  if (a.updateRotation && a.angularSpeed > 0 && flat.length() > kTurnSpeed)
    t.setRotation(Quat::rotateTowards(t.rotation(), Quat::lookRotation(flat), a.angularSpeed * dt));
}

// ---- agent operations ----------------------------------------------------------------------

bool NavWorld::setDestination(NavMeshAgent& a, Vec3 target) {
  if (!crowd_) {
    // Without a crowd a destination is accepted only while a build is still due; after a failed
    // build nothing would ever resolve it.
    if (!due_ || !finite(target)) return false;
    a.destination_ = target;  // found on the mesh once it is built
    a.destinationSet_ = true;
    a.goal_ = NavMeshAgent::Goal::Unresolved;
    return true;
  }
  // Brings the agent to where its transform is now, so an object just spawned and moved can be
  // sent off in the same frame.
  if (!sync(a, true)) return false;
  Vec3 on;
  dtPolyRef ref = nearestPoly(target, on);
  if (!ref) return false;
  const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
  // Asking every frame for the same point must not restart the path search every frame.
  bool same = a.goal_ == NavMeshAgent::Goal::Walking && !a.stopped_ && a.targetRef_ == ref &&
              (on - a.destination_).length() < kMovedByHand && ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
              ag->targetState != DT_CROWDAGENT_TARGET_FAILED;
  a.destination_ = on;
  a.destinationSet_ = true;
  a.targetRef_ = ref;
  a.goal_ = NavMeshAgent::Goal::Walking;
  // For a stopped agent this sends nothing, but the new destination is stored and used on resume.
  if (!same) requestMove(a);
  return true;
}

void NavWorld::setStopped(NavMeshAgent& a, bool stopped) {
  a.stopped_ = stopped;
  if (a.crowdIndex_ < 0) return;
  // The crowd forgets its target but goal_ stays Walking, so the path still counts as held and
  // resuming can request it again from the stored destination.
  if (stopped)
    crowd_->resetMoveTarget(a.crowdIndex_);
  else
    requestMove(a);
}

void NavWorld::resetPath(NavMeshAgent& a) {
  if (a.goal_ == NavMeshAgent::Goal::None) return;
  a.goal_ = NavMeshAgent::Goal::None;
  if (a.crowdIndex_ >= 0) crowd_->resetMoveTarget(a.crowdIndex_);
}

Vec3 NavWorld::velocity(const NavMeshAgent& a) const {
  if (a.crowdIndex_ < 0) return {};
  return vec(crowd_->getAgent(a.crowdIndex_)->vel);
}

void NavWorld::setVelocity(NavMeshAgent& a, Vec3 v) {
  // A velocity that is not finite would spread into the agent's position at the next step.
  if (a.crowdIndex_ < 0 || !finite(v)) return;
  // The desired velocity is left alone: a walking agent steers on from here, a standing one brakes.
  dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
  for (float* f : {ag->vel, ag->nvel}) f[0] = v.x, f[1] = v.y, f[2] = v.z;
}

bool NavWorld::requestPending(const NavMeshAgent& a) const {
  // A stopped agent has no request running, even though its goal is still Walking.
  if (a.crowdIndex_ < 0 || a.stopped_) return false;
  unsigned char s = crowd_->getAgent(a.crowdIndex_)->targetState;
  return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavWorld::remainingDistance(const NavMeshAgent& a) const {
  if (a.goal_ == NavMeshAgent::Goal::None) return 0;
  Vec3 at = a.transform().position() - Vec3{0, a.baseOffset, 0};
  float straight = distance(at, a.destination_);
  if (a.goal_ != NavMeshAgent::Goal::Walking || a.crowdIndex_ < 0) return straight;
  const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
  dtQueryFilter filter;
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  // The crowd's own corners end after a few turns, so the whole path is searched anew. Each call
  // costs a full path search.
  if (dtStatusFailed(query_->findPath(ag->corridor.getFirstPoly(), a.targetRef_, ag->npos, &a.destination_.x,
                                      &filter, polys, &count, kMaxPathPolys)) ||
      count == 0)
    return straight;
  float points[kMaxPathPolys * 3];
  int n = 0;
  if (dtStatusFailed(query_->findStraightPath(ag->npos, &a.destination_.x, polys, count, points, nullptr, nullptr,
                                              &n, kMaxPathPolys)) ||
      n == 0)
    return straight;
  float along = 0;
  Vec3 from = vec(ag->npos);
  // Sums the legs: 3 units to a corner and 4 beyond it give 7, where the straight distance would
  // be 5.
  for (int i = 0; i < n; ++i) {
    along += distance(from, vec(&points[i * 3]));
    from = vec(&points[i * 3]);
  }
  return along;
}

bool NavWorld::warp(NavMeshAgent& a, Vec3 position) {
  if (!crowd_) return false;
  // A member has to leave the crowd first, which place does. An agent outside it follows the same
  // steps here without leaving: search, move the transform, join.
  if (a.crowdIndex_ >= 0) return place(a, position);
  Vec3 on;
  if (!nearestPoly(position - Vec3{0, a.baseOffset, 0}, on)) return false;
  a.transform().setPosition(on + Vec3{0, a.baseOffset, 0});
  return join(a, false);
}

}  // namespace engine
