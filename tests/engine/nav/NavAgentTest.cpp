/*
 * Builds small scenes of boxes, lets the navigation world make a mesh of them and watches agents
 * walk on it. Loading a scene only marks the mesh as due; the first frame after it builds the mesh
 * and lets agents join, so most tests load, run one frame and then set a destination. The checks
 * are on positions, path state, agent counts and log messages. Tolerances matter throughout, since
 * agents accelerate, brake and stop near a target and not exactly on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/harness/Harness.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavWorld.h"

using namespace engine;

namespace {

using Kind = NavMeshSource::Kind;

// The position is the centre of the box, so a box that stands on the ground needs a y of half its
// height.
GameObject* box(Scene& s, const std::string& name, Vec3 pos, Vec3 size, Kind kind) {
  GameObject* go = s.create(name);
  go->transform().setPosition(pos);
  go->add<NavMeshSource>(kind, size);
  return go;
}

// A 20×20 floor (top at y = 0) closed by walls, optionally with a 10-wide crate across its middle.
void walledFloor(Scene& s, Vec3 at = {}, bool crate = true) {
  box(s, "Floor", at + Vec3{0, -0.25f, 0}, {20, 0.5f, 20}, Kind::Walkable);
  // The walls are centred on the floor's edges and 0.5 thick, so their inner faces lie 9.75 from
  // the middle.
  box(s, "WallN", at + Vec3{0, 1, 10}, {20, 2, 0.5f}, Kind::Obstacle);
  box(s, "WallS", at + Vec3{0, 1, -10}, {20, 2, 0.5f}, Kind::Obstacle);
  box(s, "WallE", at + Vec3{10, 1, 0}, {0.5f, 2, 20}, Kind::Obstacle);
  box(s, "WallW", at + Vec3{-10, 1, 0}, {0.5f, 2, 20}, Kind::Obstacle);
  // Covers x from -5 to 5 and leaves a gap of 4.75 to the wall at either end, so a path across the
  // middle has to bend.
  if (crate) box(s, "Crate", at + Vec3{0, 1, 0}, {10, 2, 1}, Kind::Obstacle);
}

NavMeshAgent* agentAt(Scene& s, Vec3 pos, const std::string& name = "Walker") {
  GameObject* go = s.create(name);
  go->transform().setPosition(pos);
  return go->add<NavMeshAgent>();
}

// The crate's half sizes, 5 and 0.5, each grown by 0.4 to keep the agent's centre clear of the
// faces. It holds for a crate at the origin.
bool insideCrate(Vec3 p) { return std::fabs(p.x) < 5.f + 0.4f && std::fabs(p.z) < 0.5f + 0.4f; }

// Drops the height, so that distances are measured along the ground and the agent's small offset
// from the floor does not count.
Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

// The agent pointer belongs to the loaded scene, so a test that loads again must assign it again
// before using it.
struct Nav : ::testing::Test {
  Harness h;
  NavMeshAgent* agent = nullptr;

  // Several tests count messages, so they must start from an empty log.
  void SetUp() override { h.log().clear(); }
  NavWorld& world() { return h.scene().system<NavWorld>(); }
  Vec3 pos() const { return agent->transform().position(); }

  void loadArena(Vec3 start, bool crate = true) {
    h.load([&](Scene& s) {
      walledFloor(s, {}, crate);
      agent = agentAt(s, start);
    });
    h.frames(1);
  }
  // Frames until the agent has no path left (or time runs out); seconds taken, or -1.
  float walk(float maxSeconds, const std::function<void()>& eachFrame = {}) {
    // Runs at least one frame when given time, so an arrival returns more than 0. A path that was
    // lost looks the same as one completed, which is why callers check the position as well.
    for (int f = 1; f <= static_cast<int>(maxSeconds * 60); ++f) {
      h.frames(1);
      // Called before the check for arrival, so the last frame is looked at too.
      if (eachFrame) eachFrame();
      // A path still being searched for is not an arrival, even though hasPath may be false by
      // then.
      if (!agent->hasPath() && !agent->pathPending()) return static_cast<float>(f) / 60.f;
    }
    return -1;
  }
};

TEST_F(Nav, AgentWalksAroundTheCrateAndStopsWithinStoppingDistance) {
  loadArena({0, 0, -6});
  ASSERT_TRUE(world().ready());
  EXPECT_NEAR(pos().y, 0.f, 0.15f) << "joined on the floor's surface";
  agent->stoppingDistance = 1.f;
  ASSERT_TRUE(agent->setDestination({0, 0, 6}));
  h.frames(1);
  // Straight across is 12 units. Around a corner at x = 5.4 it is about 7.4 + 1.8 + 7.4 = 16.6, so
  // 14 tells the two apart even after one frame of walking.
  EXPECT_GT(agent->remainingDistance(), 14.f) << "the path bends around the crate, not straight through";

  float widest = 0;
  float t = walk(20, [&] {
    EXPECT_FALSE(insideCrate(pos())) << pos().x << ", " << pos().z;
    widest = std::max(widest, std::fabs(pos().x));
    // Asked again every frame, as a chasing enemy does: the path is kept, not searched anew.
    if (agent->hasPath()) {
      // Inside a lambda a failed ASSERT leaves just the lambda; the walk goes on.
      ASSERT_TRUE(agent->setDestination({0, 0, 6}));
      EXPECT_FALSE(agent->pathPending());
    }
  });
  ASSERT_GT(t, 0) << "never arrived";
  // The crate ends at x = 5, so the agent must have passed beyond that to get round it.
  EXPECT_GT(widest, 5.f);
  EXPECT_LE(distance(flat(pos()), Vec3{0, 0, 6}), 1.05f);
  EXPECT_NEAR(agent->destination().z, 6.f, 0.01f);
  EXPECT_EQ(agent->remainingDistance(), 0.f);

  h.wait(1.5f);  // braking after arrival: it comes to rest, still within the stopping distance
  EXPECT_LT(agent->velocity().length(), 0.01f);
  EXPECT_LE(distance(flat(pos()), Vec3{0, 0, 6}), 1.05f);
  Vec3 rest = pos();
  h.wait(1);
  EXPECT_TRUE(approx(pos(), rest, 1e-3f));
}

TEST_F(Nav, StopBrakesAndKeepsThePathAndResumeWalksOn) {
  loadArena({-7, 0, -8});
  ASSERT_TRUE(agent->setDestination({-7, 0, 8}));
  h.wait(1);
  ASSERT_GT(agent->velocity().length(), 2.f);
  agent->stop();
  EXPECT_TRUE(agent->isStopped());
  Vec3 atStop = pos();
  // Braking from v at rate a covers v²/2a, here 12.25/16, and takes 3.5/8 = 0.44 s, so after 1.5 s
  // the agent has long been at rest.
  h.wait(1.5f);
  // From 3.5 u/s at 8 u/s² the agent needs 0.77 units to stop.
  EXPECT_LT(distance(pos(), atStop), 1.f);
  EXPECT_LT(agent->velocity().length(), 0.01f);
  Vec3 rest = pos();
  h.wait(1);
  EXPECT_TRUE(approx(pos(), rest, 1e-3f));
  EXPECT_TRUE(agent->hasPath()) << "a stopped agent keeps its path";

  agent->resume();
  EXPECT_GT(walk(10), 0);
  EXPECT_LE(distance(flat(pos()), Vec3{-7, 0, 8}), 0.1f);
}

TEST_F(Nav, ZeroVelocityHaltsAStoppedAgentAtOnceAndOnlyBrakesAWalkingOne) {
  loadArena({-7, 0, -8});
  ASSERT_TRUE(agent->setDestination({-7, 0, 8}));
  h.wait(1);
  agent->stop();
  // Stopping alone would let the agent brake over a distance. Zero velocity takes away what is
  // left, so the next frame must not move it.
  agent->setVelocity({});
  Vec3 halted = pos();
  h.frames(1);
  EXPECT_TRUE(approx(pos(), halted, 1e-4f));
  EXPECT_EQ(agent->velocity().length(), 0.f);

  agent->resume();
  h.wait(1);
  // The path is still active, so this costs the agent its speed and nothing more. At 8 u/s² the
  // first frame from rest covers about 0.002 units, well under the 0.01 allowed.
  agent->setVelocity({});
  Vec3 zeroed = pos();
  h.frames(1);
  EXPECT_LT(distance(pos(), zeroed), 0.01f) << "starts again from rest";
  h.wait(1);
  EXPECT_GT(agent->velocity().length(), 2.f) << "not stopped: it picks its path up again";

  agent->resetPath();
  h.wait(1);
  // With no path to follow, 3 u/s is braked away over 9/16 = 0.56 units, within the 0.7 checked
  // below.
  agent->setVelocity({3, 0, 0});  // a push on a standing agent: it brakes, it does not drift away
  Vec3 pushed = pos();
  h.wait(1);
  EXPECT_EQ(agent->velocity().length(), 0.f);
  EXPECT_LT(distance(pos(), pushed), 0.7f);
}

TEST_F(Nav, SpeedScalesTheArrivalTimeAndTheAgentFacesItsWay) {
  std::vector<float> times;
  for (float speed : {2.f, 4.f, 8.f}) {
    // Each speed gets a fresh scene and a new agent, so the tuning below has to be set in every
    // pass.
    loadArena({-7.5f, 0, -8});
    agent->speed = speed;
    // High enough to make the time spent speeding up negligible. The 16 units then take about 8, 4
    // and 2 s, and each doubling of speed halves the time.
    agent->acceleration = 200.f;
    agent->baseOffset = 1.f;
    agent->angularSpeed = 360.f;
    // A quarter turn at 360° per second takes 0.25 s, so it is over before the check at 0.5 s.
    agent->transform().setEulerAngles({0, 90, 0});  // facing across the lane
    ASSERT_TRUE(agent->setDestination({-7.5f, 0, 8}));
    h.wait(0.5f);
    EXPECT_GT(dot(agent->transform().forward(), Vec3::forward()), 0.95f) << "turned toward its way";
    EXPECT_NEAR(pos().y, 1.f, 0.15f) << "the origin rides baseOffset above the mesh";
    float t = walk(20);
    ASSERT_GT(t, 0) << "speed " << speed;
    // Adds back the half second waited before walk began to count.
    times.push_back(t + 0.5f);
  }
  EXPECT_NEAR(times[0] / times[1], 2.f, 0.2f);
  EXPECT_NEAR(times[1] / times[2], 2.f, 0.2f);
}

TEST_F(Nav, DestinationsFarFromTheMeshAreRefusedAndChangeNothing) {
  loadArena({-7, 0, -8});
  ASSERT_TRUE(agent->setDestination({-7, 0, -4}));
  // Read back from the agent, since the accepted destination may have been moved onto the mesh and
  // differ slightly from the one asked for.
  Vec3 before = agent->destination();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (Vec3 far : {Vec3{0, 0, 40}, Vec3{0, 30, 0}, Vec3{-30, 0, -8}, Vec3{nan, 0, 0}}) {
    EXPECT_FALSE(agent->setDestination(far)) << far.x << ", " << far.y << ", " << far.z;
    EXPECT_EQ(agent->destination(), before);
    // No frame runs inside this loop, so the first path may still be pending; either state shows
    // that the refusal did not drop it.
    EXPECT_TRUE(agent->hasPath() || agent->pathPending());
  }
  EXPECT_GT(walk(5), 0);
  EXPECT_LE(distance(flat(pos()), Vec3{-7, 0, -4}), 0.1f);
}

TEST_F(Nav, ObstaclesBlockWhateverTheirHeight) {
  for (float height : {0.3f, 2.f}) {
    h.load([&](Scene& s) {
      box(s, "Floor", {0, -0.25f, 0}, {20, 0.5f, 20}, Kind::Walkable);
      box(s, "Kerb", {0, height / 2, 0}, {4, height, 4}, Kind::Obstacle);
    });
    h.frames(1);
    // Asks from inside the obstacle, so the answer has to be moved out to its edge.
    std::optional<Vec3> p = world().nearestPoint({0.5f, 0, 0});
    ASSERT_TRUE(p) << height;
    // The larger of the two offsets is the distance from the centre of a square: 2 for the half
    // side plus 0.4. The height check below rules out the obstacle's top, which for the low one
    // would be at 0.3.
    EXPECT_GE(std::max(std::fabs(p->x), std::fabs(p->z)), 2.4f) << "kept a radius off an obstacle " << height << " high";
    EXPECT_NEAR(p->y, 0.f, 0.15f);
  }
}

// A way to take an agent out and, where there is one, a way to bring it back. An empty on means
// the agent is gone for good.
struct SwitchOff {
  const char* name;
  std::function<void(NavMeshAgent&)> off, on;
};

TEST_F(Nav, AnAgentSwitchedOffOrRemovedMidWalkLeavesTheCrowd) {
  const std::vector<SwitchOff> cases = {
      {"component off", [](NavMeshAgent& a) { a.setEnabled(false); }, [](NavMeshAgent& a) { a.setEnabled(true); }},
      {"object off", [](NavMeshAgent& a) { a.gameObject().setActive(false); },
       [](NavMeshAgent& a) { a.gameObject().setActive(true); }},
      {"removed", [](NavMeshAgent& a) { a.scene().destroy(&a.gameObject()); }, nullptr},
  };
  for (const SwitchOff& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshAgent* other = nullptr;
    h.load([&](Scene& s) {
      walledFloor(s);
      agent = agentAt(s, {-7, 0, -8});
      other = agentAt(s, {7, 0, -8}, "Other");
    });
    h.frames(1);
    ASSERT_TRUE(agent->setDestination({-7, 0, 8}));
    ASSERT_TRUE(other->setDestination({7, 0, 8}));
    h.wait(1);
    ASSERT_EQ(world().agentCount(), 2);
    c.off(*agent);
    h.frames(1);
    EXPECT_EQ(world().agentCount(), 1);
    // After a removal the agent pointer must not be used again, so everything that reads it stays
    // in this branch.
    if (c.on) {
      Vec3 left = pos();
      h.wait(1);
      // Compared exactly: an agent outside the crowd must not have its transform written at all.
      EXPECT_EQ(pos(), left) << "nothing moves it any more";
      c.on(*agent);
      h.frames(1);
      EXPECT_EQ(world().agentCount(), 2);
      EXPECT_FALSE(agent->hasPath()) << "switching off forgot the path";
      EXPECT_LT(distance(pos(), left), 0.1f) << "rejoined where it stood";
    }
    // Ten seconds at most; the walk of 16 units needs about five, and a stuck agent ends the loop
    // instead of hanging the test.
    for (int f = 0; f < 600 && other->hasPath(); ++f) h.frames(1);
    EXPECT_FALSE(other->hasPath()) << "the other agent still arrives";
  }
}

TEST_F(Nav, ASceneWithNothingWalkableLogsOnceAndItsAgentsStayPut) {
  h.load([&](Scene& s) {
    box(s, "Crate", {0, 1, 0}, {4, 2, 4}, Kind::Obstacle);
    agent = agentAt(s, {5, 0, 5});
  });
  h.wait(1);
  // A whole second of frames has passed, so the failed build is neither retried with a message
  // each frame nor reported again by the calls below.
  EXPECT_EQ(h.log().count("no mesh built"), 1u);
  EXPECT_FALSE(world().ready());
  EXPECT_FALSE(agent->setDestination({6, 0, 6}));
  EXPECT_FALSE(agent->warp({6, 0, 6}));
  h.wait(1);
  EXPECT_EQ(pos(), (Vec3{5, 0, 5}));
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(h.log().count("no mesh built"), 1u);
}

struct GoOnWake : Component {
  Vec3 target;
  bool answer = false;
  explicit GoOnWake(Vec3 t) : target(t) {}
  // Runs while the scene loads, before there is a mesh. The object must already carry a
  // NavMeshAgent, as the result of get is used unchecked.
  void Awake() override { answer = gameObject().get<NavMeshAgent>()->setDestination(target); }
};

TEST_F(Nav, AnAgentOlderThanTheMeshJoinsOnceItIsBuiltAndKeepsItsDestination) {
  GoOnWake* early = nullptr;
  NavMeshAgent* stray = nullptr;
  h.load([&](Scene& s) {
    walledFloor(s);
    agent = agentAt(s, {-7, 0, -8});
    early = agent->gameObject().add<GoOnWake>(Vec3{-7, 0, 8});
    stray = agentAt(s, {50, 0, 50}, "Stray");
  });
  // No frame has run since the load. The destination is accepted and kept as pending, to be
  // searched once the mesh exists and the agent has joined.
  EXPECT_TRUE(early->answer);
  EXPECT_TRUE(agent->pathPending());
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_GT(walk(15), 0);
  EXPECT_LE(distance(flat(pos()), Vec3{-7, 0, 8}), 0.1f);

  // An agent far from the mesh says so once, stays put and refuses destinations until it is on it.
  EXPECT_EQ(h.log().count("\"Stray\""), 1u);
  EXPECT_EQ(stray->transform().position(), (Vec3{50, 0, 50}));
  // The target lies on the floor, so it is the agent's own place that makes this fail. Before the
  // mesh was built, the same call on the other agent was accepted.
  EXPECT_FALSE(stray->setDestination({0, 0, -6}));
  EXPECT_FALSE(stray->warp({40, 0, 40}));
  // A warp to a point on the mesh brings the stray in at once, without waiting for a frame.
  ASSERT_TRUE(stray->warp({3, 0, -6}));
  EXPECT_TRUE(stray->isOnNavMesh());
  EXPECT_LT(distance(flat(stray->transform().position()), Vec3{3, 0, -6}), 0.01f);
  // Moving the transform by hand puts the agent there too.
  stray->transform().setPosition({-3, 0, -6});
  h.frames(1);
  EXPECT_LT(distance(flat(stray->transform().position()), Vec3{-3, 0, -6}), 0.05f);
  EXPECT_EQ(h.log().count("\"Stray\""), 1u);

  // A spawned agent wakes before it is put in its place; it walks from there without complaint.
  NavMeshAgent* spawned = agentAt(h.scene(), {}, "Spawned");
  spawned->transform().setPosition({7, 0, -8});
  ASSERT_TRUE(spawned->setDestination({7, 0, -4}));
  h.frames(1);
  // The 0.2 allows for the first frame's step; an agent that had joined at the origin, where it
  // was created, would be about 10 units away.
  EXPECT_LT(distance(flat(spawned->transform().position()), Vec3{7, 0, -8}), 0.2f);
  EXPECT_EQ(h.log().count("\"Spawned\""), 0u);
}

TEST_F(Nav, AgentsBeyondTheCrowdsSizeWaitForAPlace) {
  h.load([&](Scene& s) {
    NavSettings small;
    small.maxAgents = 2;
    // Set during the load, ahead of the first frame, which builds the mesh and fills the crowd.
    s.system<NavWorld>().setSettings(small);
    walledFloor(s);
    // agent ends up as the last of the three, at x = -1, the one that finds the crowd full.
    for (int i = 0; i < 3; ++i) agent = agentAt(s, {-7.f + 3.f * static_cast<float>(i), 0, -8});
  });
  h.frames(2);
  EXPECT_EQ(world().agentCount(), 2);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(h.log().count("the crowd is full"), 1u);
  // All three share this name. The test relies on find returning one of the two that hold a place,
  // since agent is still used afterwards.
  h.scene().destroy(h.scene().find("Walker"));
  h.frames(2);
  EXPECT_TRUE(agent->isOnNavMesh()) << "took the freed place";
  EXPECT_EQ(world().agentCount(), 2);
}

TEST_F(Nav, ALoadDropsTheMeshAndTheNextSceneGetsItsOwn) {
  loadArena({-7, 0, -8});
  ASSERT_TRUE(agent->setDestination({-7, 0, 8}));
  h.wait(1);
  // Far enough away, and higher, that the old and the new floor cannot be mistaken for each other.
  const Vec3 far{100, 5, 100};
  h.load([&](Scene& s) {
    box(s, "Floor", far + Vec3{0, -0.25f, 0}, {10, 0.5f, 10}, Kind::Walkable);
    agent = agentAt(s, far + Vec3{-3, 0, -3});
  });
  // The load has already dropped the old mesh, but the new one waits for the next frame.
  EXPECT_FALSE(world().ready());
  EXPECT_TRUE(world().buildDue());
  h.frames(1);
  ASSERT_TRUE(world().ready());
  EXPECT_FALSE(world().nearestPoint({-7, 0, 0})) << "nothing of the old floor is left";
  EXPECT_EQ(world().agentCount(), 1);
  ASSERT_TRUE(agent->setDestination(far + Vec3{3, 0, 3}));
  EXPECT_GT(walk(10), 0);
  // Measured with the height included, unlike most checks here, so it also shows that the agent
  // walks at y = 5.
  EXPECT_LE(distance(pos(), far + Vec3{3, 0, 3}), 0.15f);
}

TEST_F(Nav, ARequestedRebuildCarvesANewObstacle) {
  loadArena({0, 0, -6}, /*crate=*/false);
  ASSERT_TRUE(agent->setDestination({0, 0, 6}));
  // Gets the agent going on a straight path along x = 0, right through where the crate will stand.
  h.wait(0.5f);
  box(h.scene(), "Crate", {0, 1, 0}, {10, 2, 1}, Kind::Obstacle);
  EXPECT_TRUE(world().ready()) << "nothing changes until the rebuild";
  // The destination is not set again: the agent has to find a new way to it on the rebuilt mesh by
  // itself.
  world().requestRebuild();
  float widest = 0;
  float t = walk(20, [&] {
    EXPECT_FALSE(insideCrate(pos())) << pos().x << ", " << pos().z;
    widest = std::max(widest, std::fabs(pos().x));
  });
  ASSERT_GT(t, 0);
  // On the old path x would have stayed near 0, so this shows that the detour was taken.
  EXPECT_GT(widest, 5.f);
  EXPECT_LE(distance(flat(pos()), Vec3{0, 0, 6}), 0.1f);
}

}  // namespace
