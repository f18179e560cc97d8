// Arena shots, enemies and their sight, played on the physics and navigation worlds.
#include <cmath>

#include "ArenaFixture.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/arena/FT_Sight.h"

namespace game::test {
namespace {

using engine::Vec3;
using S = FNPC_EnemyState;
using W = FNPC_WeaponType;
using T = FT_Projectile::CollisionTarget;

class ArenaEnemies : public ArenaFixture {
 protected:
  // A shot from its template, placed and aimed as the hero's gun or an enemy's would place it.
  engine::GameObject* shoot(const char* kind, Vec3 from, float facing) {
    engine::GameObject* go = scene().templates().create(kind, scene());
    go->transform().setPosition(from);
    go->transform().setRotation(engine::Quat::angleAxis(facing, Vec3::up()));
    return go;
  }
  // Frames run until `done` holds, at most `seconds` of game time; false when it never did.
  template <class F>
  bool until(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      h.frames(1);
    }
    return done();
  }
  // Enemies that cannot walk, so a case controls the distances.
  ArenaData rooted(ArenaData d) {
    d.enemySpeed = {0, 0, 0};
    return d;
  }
};

TEST_F(ArenaEnemies, AShotFliesTheSameWayPerSecondAtThirtyAndSixtyFramesASecond) {
  load(openArena({0, 0, -15}, {enemyAt(10, 18, 0, W::KNIFE, S::IDLE_STATIC)}));
  for (int fps : {60, 30}) {
    engine::GameObject* shot = shoot("Arena.HeroShot", {-8, 0, -18}, 0);
    for (int i = 0; i < fps / 5; ++i) scene().step(1.f / static_cast<float>(fps));
    // 0.2 s is 12 ticks of 1.5.
    EXPECT_NEAR(shot->transform().position().z, -18 + 12 * 1.5f, 1e-3f) << fps << " fps";
    scene().destroy(shot);
  }
}

TEST_F(ArenaEnemies, AShotHurtsItsTargetAndFliesOnUntilAnObstacleStopsIt) {
  // Two enemies in a row: one shot downs both, then the north wall takes it.
  load(openArena({0, 0, -18}, {enemyAt(0, -5, 0, W::KNIFE, S::IDLE_STATIC), enemyAt(0, 5, 0, W::KNIFE, S::IDLE_STATIC),
                               enemyAt(10, 18, 0, W::KNIFE, S::IDLE_STATIC)}));
  engine::GameObject* shot = shoot("Arena.HeroShot", {0, 0, -12}, 0);
  engine::Ref<engine::GameObject> ref(shot);
  ASSERT_TRUE(until([&] { return w.manager->currentScore == 2; }, 1));
  EXPECT_TRUE(ref.get() && !ref->isDestroyed()) << "the shot flew on";
  EXPECT_EQ(w.manager->enemyCount, 1);
  EXPECT_TRUE(until([&] { return !ref.get(); }, 1)) << "the wall removes it, long before its 3 s";
  EXPECT_LT(scene().time(), 1.5);
}

TEST_F(ArenaEnemies, AShotAimedAtTheOtherSideDoesNothingToItsOwnSide) {
  load(openArena({0, 0, 0}, {enemyAt(0, 8, 180, W::KNIFE, S::IDLE_STATIC), enemyAt(10, 18, 0, W::KNIFE, S::IDLE_STATIC)}));
  const int life = hero().playerLife;
  // A hero shot through the hero, an enemy shot through an enemy.
  shoot("Arena.HeroShot", {0, 0, -3}, 0);
  shoot("Arena.EnemyShot", {0, 0, 12}, 180);
  h.frames(3);
  EXPECT_EQ(hero().playerLife, life);
  EXPECT_EQ(w.manager->enemyCount, 2);
  // The other side's shots do hurt.
  shoot("Arena.EnemyShot", {0, 0, -3}, 0);
  EXPECT_TRUE(until([&] { return hero().playerLife == life - 1; }, 0.5f));
}

TEST_F(ArenaEnemies, AShotThatMeetsNothingGoesWhenItsLifetimeEnds) {
  load(openArena({0, 0, -15}, {enemyAt(10, 18, 0, W::KNIFE, S::IDLE_STATIC)}));
  engine::Ref<engine::GameObject> shot(shoot("Arena.HeroShot", {0, 0, 0}, 0));
  shot->transform().setRotation(engine::Quat::lookRotation(Vec3::up(), Vec3::forward()));  // straight up
  h.wait(2.9f);
  EXPECT_TRUE(shot.get());
  h.wait(0.2f);
  EXPECT_FALSE(shot.get());
}

TEST_F(ArenaEnemies, AnEnemyMetByTwoShotsInOneStepDiesOnceAndTheEndPanelWaitsForTheOther) {
  load(openArena({0, 0, -15}, {enemyAt(0, 0, 0, W::KNIFE, S::IDLE_STATIC), enemyAt(10, 18, 0, W::KNIFE, S::IDLE_STATIC)}));
  shoot("Arena.HeroShot", {-0.1f, 0, -3}, 0);
  shoot("Arena.HeroShot", {0.1f, 0, -3}, 0);
  ASSERT_TRUE(until([&] { return w.manager->currentScore > 0; }, 1));
  h.frames(5);
  EXPECT_EQ(w.manager->currentScore, 1);
  EXPECT_EQ(w.manager->enemyCount, 1);
  EXPECT_FALSE(shown(w.manager->endSection));
}

TEST_F(ArenaEnemies, ShotsAlertEnemiesWithinTwentyUnitsButNotAStaticGuard) {
  struct Case {
    FNPC_EnemyState idle;
    float z;  // straight ahead of the hero, out of sight (beyond 10 units)
    bool alerted;
  };
  const Case cases[] = {{S::IDLE_ROAMER, 12, true}, {S::IDLE_PATROL, 12, true}, {S::IDLE_STATIC, 12, false},
                        {S::IDLE_ROAMER, 21.5f, false}};
  for (const Case& c : cases) {
    load(rooted(openArena({0, 0, -18}, {enemyAt(0, -18 + c.z, 0, W::KNIFE, c.idle)})));
    h.wait(0.2f);  // the hero's first shot is ready after 0.1 s
    ASSERT_NE(enemy(0).currentState, S::INSPECT) << "it must not have seen him";
    clickAt({8, 0, -18});  // aimed away from the enemy: the alert does not need a hit
    EXPECT_EQ(enemy(0).currentState == S::INSPECT, c.alerted)
        << static_cast<int>(c.idle) << " at " << c.z << " now " << static_cast<int>(enemy(0).currentState);
    if (c.alerted) {
      EXPECT_TRUE(approx(enemy(0).targetPos, heroPos(), 0.2f));
    }
  }
}

TEST_F(ArenaEnemies, TheSightSeesOutsideTheBlindSectorWithinReachOfItsLine) {
  struct Case {
    float degrees, distance;  // the hero's place around a guard looking along +z
    bool seen;
  };
  const Case cases[] = {
      // The blind sector starts at 120° either side (float positions cannot sit on it exactly).
      {0, 6, true}, {119.9f, 5, true}, {-119.9f, 5, true}, {120.1f, 5, false}, {180, 3, false},
      {0, 10.1f, true},   // his collider reaches the sphere and the 10-unit line from the eye
      {0, 10.4f, false},  // his collider still reaches the sphere, the line ends short of him
  };
  for (const Case& c : cases) {
    const float a = c.degrees * engine::kDegToRad;
    load(rooted(openArena({c.distance * std::sin(a), 0, -5 + c.distance * std::cos(a)},
                          {enemyAt(0, -5, 0, W::KNIFE, S::IDLE_STATIC)})));
    h.frames(1);
    EXPECT_EQ(enemy(0).currentState == S::INSPECT, c.seen) << c.degrees << "° at " << c.distance;
  }
}

TEST_F(ArenaEnemies, AWallOnTheMaskHidesTheHeroAndAnEnemyBetweenDoesNot) {
  ArenaData walled = openArena({0, 0, 1}, {enemyAt(0, -5, 0, W::KNIFE, S::IDLE_STATIC)});
  walled.obstacles.push_back({0, -2, 4, 1});
  load(rooted(walled));
  h.frames(2);
  EXPECT_EQ(enemy(0).currentState, S::IDLE_STATIC);
  // Another enemy in the line, on the enemies' own layer, hides nothing.
  load(rooted(openArena({0, 0, 1}, {enemyAt(0, -5, 0, W::KNIFE, S::IDLE_STATIC), enemyAt(0, -2, 0, W::KNIFE, S::IDLE_STATIC)})));
  h.frames(1);
  EXPECT_EQ(enemy(0).currentState, S::INSPECT);
}

TEST_F(ArenaEnemies, AHeroStandingAtTheSensorItselfCountsAsStraightAhead) {
  load(rooted(openArena({0, 0, -15}, {enemyAt(8, 10, 0, W::KNIFE, S::IDLE_STATIC)})));
  // A second sight serving the far guard, placed exactly where the hero stands.
  engine::GameObject* eye = scene().create("Eye");
  eye->transform().setPosition(heroPos());
  eye->transform().setRotation(engine::Quat::angleAxis(90, Vec3::up()));
  auto* sight = eye->add<FT_Sight>();
  sight->npcBase = &enemy(0);
  sight->hitTestMask = w.hitTestLayer;
  h.frames(1);
  EXPECT_EQ(enemy(0).currentState, S::INSPECT);
}

TEST_F(ArenaEnemies, AKnifeAttacksOnlyWithinOneUnitStraightAheadAndItsSweepHurts) {
  struct Case {
    float gap;  // from the enemy's centre to the hero's, straight ahead; his collider's radius is 0.5
    bool attacks;
  };
  for (const Case& c : {Case{1.4f, true}, Case{1.6f, false}}) {
    ArenaData d = rooted(openArena({0, 0, -5 + c.gap}, {enemyAt(0, -5, 0, W::KNIFE, S::IDLE_STATIC)}));
    d.playerHealth = 10;
    load(d);
    bool attacked = until([&] { return enemy(0).currentState == S::ATTACK; }, 0.5f);
    EXPECT_EQ(attacked, c.attacks) << c.gap;
    if (attacked) {
      EXPECT_TRUE(until([&] { return hero().playerLife < 10; }, 0.5f)) << "the sweep hurts him";
    }
  }
}

TEST_F(ArenaEnemies, ARifleThatKeepsTheHeroInItsRayFiresEveryFewFrames) {
  ArenaData d = rooted(openArena({0, 0, 3}, {enemyAt(0, -5, 0, W::RIFLE, S::IDLE_STATIC)}));
  d.playerHealth = 1000;
  load(d);
  std::vector<int> fired, entered;
  S last = enemy(0).currentState;
  for (int f = 0; f < 60; ++f) {
    h.frames(1);
    if (enemy(0).currentState == S::ATTACK && last != S::ATTACK) entered.push_back(f);
    last = enemy(0).currentState;
    // A shot made in this frame has not had its first frame yet.
    for (FT_Projectile* p : scene().findObjectsOfType<FT_Projectile>())
      if (!p->hasStarted()) fired.push_back(f);
  }
  ASSERT_GE(fired.size(), 5u);
  // The attack ends on the first frame its timer passes 0.05 s; the next frame inspects and attacks
  // again. The shot comes 0.025 s after entering: on the second frame of 1/60 s.
  float t = 0;
  int attackFrames = 0;
  while (!(t > 0.05f)) t += 1.f / 60, ++attackFrames;
  for (size_t i = 1; i < fired.size(); ++i) EXPECT_EQ(fired[i] - fired[i - 1], attackFrames + 1) << i;
  ASSERT_GE(entered.size(), fired.size());
  for (size_t i = 0; i < fired.size(); ++i) EXPECT_EQ(fired[i] - entered[i], 2) << i;
}

TEST_F(ArenaEnemies, TheFirstInspectFrameTestsArrivalAtTheOldGoal) {
  // A guard at its post (its goal) sees the hero 8 units off: its 2 s wait starts at once.
  load(openArena({0, 0, 3}, {enemyAt(0, -5, 0, W::KNIFE, S::IDLE_STATIC)}));
  ASSERT_TRUE(until([&] { return enemy(0).currentState == S::INSPECT; }, 0.2f));
  h.frames(1);  // its first inspect update, after the sighting of the last frame
  EXPECT_TRUE(enemy(0).inspectWait);
  EXPECT_GT(distance(enemy(0).transform().position(), heroPos()), 7);
}

TEST_F(ArenaEnemies, SeeingTheHeroAsTheWaitEndsAttacksThenIdlesAtOnceAndTheShotStillComes) {
  // A rifle guard with its back to the hero, inspecting with its wait about to end.
  ArenaData d = rooted(openArena({0, 0, 3}, {enemyAt(0, -5, 180, W::RIFLE, S::IDLE_STATIC)}));
  d.playerHealth = 1000;
  load(d);
  FT_Enemy& e = enemy(0);
  ASSERT_EQ(e.currentState, S::IDLE_STATIC);
  e.SetTargetPos(heroPos());
  e.inspectWait = true;
  e.inspectTimer.StartTimer(0);
  e.inspectTurnTimer.StartTimer(10);
  // It turns to face him: the next inspect update finds him in its ray as the wait runs out.
  e.transform().setRotation(engine::Quat::identity());
  h.frames(1);
  EXPECT_NE(e.currentState, S::ATTACK) << "the attack was left in the frame it began";
  EXPECT_FALSE(e.inspectWait) << "the idle state came, and the sighting inspects afresh";
  // Turned away again, so no new attack replaces the pending action.
  e.transform().setRotation(engine::Quat::angleAxis(180, Vec3::up()));
  int fired = 0;
  for (int f = 0; f < 2; ++f) {
    h.frames(1);
    for (FT_Projectile* p : scene().findObjectsOfType<FT_Projectile>())
      if (!p->hasStarted()) ++fired;
  }
  EXPECT_EQ(fired, 1) << "the scheduled attack action still fires";
}

TEST_F(ArenaEnemies, WhileAttackingSightingsMoveTheTargetButNotTheState) {
  ArenaData d = rooted(openArena({0, 0, 3}, {enemyAt(0, -5, 0, W::SHOTGUN, S::IDLE_STATIC)}));
  d.playerHealth = 1000;
  load(d);
  ASSERT_TRUE(until([&] { return enemy(0).currentState == S::ATTACK; }, 0.5f));
  // The shotgun's attack lasts 0.75 s: step aside within it.
  hero().transform().setPosition({2, 0, 3});
  h.frames(3);
  EXPECT_EQ(enemy(0).currentState, S::ATTACK);
  EXPECT_TRUE(approx(enemy(0).targetPos, heroPos(), 0.05f));
}

TEST_F(ArenaEnemies, ANewAlertRedirectsAnInspectingEnemyWithoutRestartingItsWait) {
  load(openArena({0, 0, -18}, {enemyAt(0, 10, 0, W::KNIFE, S::IDLE_ROAMER)}));
  FT_Enemy& e = enemy(0);
  e.SetAlertPos(e.transform().position() + Vec3{1, 0, 0});  // close by: it arrives at once
  ASSERT_TRUE(until([&] { return e.inspectWait; }, 1));
  h.wait(0.5f);
  const float waited = e.inspectTimer.GetValue();
  e.SetAlertPos({5, 0, 14});
  h.frames(1);
  EXPECT_EQ(e.currentState, S::INSPECT);
  EXPECT_TRUE(e.inspectWait);
  EXPECT_GT(e.inspectTimer.GetValue(), waited);
  EXPECT_TRUE(approx(e.navMeshAgent->destination(), {5, e.navMeshAgent->destination().y, 14}, 0.3f));
  // The wait ends 2 s after the arrival, wherever it is heading now.
  EXPECT_TRUE(until([&] { return e.currentState == S::IDLE_ROAMER; }, 1.6f));
}

}  // namespace
}  // namespace game::test
