// Zombies in the real run: bullets and the hero enter their triggers; kills, chests and effects.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/economy/SaveKeys.h"
#include "game/run/ChestSpawn.h"
#include "game/run/FloatingBars.h"
#include "game/run/PlayerController.h"
#include "game/zombies/SpawnPoinZombi.h"
#include "game/zombies/ZombiEnemies.h"
#include "support/RunWorld.h"

namespace game {
namespace {

using testing_support::makeWave;
using testing_support::RunWorld;

struct ZombiTest : ::testing::Test {
  // One bullet of damage 20 kills a small zombie of health 20.
  RunWorld world{{makeWave({{"Zombie.Small", "Zombie.Small"}}, 1, 20)}};
  int kills = 0;
  void SetUp() override {
    world.load();
    hold();
    ZombiEnemies::OnKillZombi.subscribe(this, [this] { ++kills; });
  }
  // The hero stands and holds his fire, so only the test's bullets fly.
  void hold() {
    world.standStill();
    world.hero().attackDist = 0;
    world.prefs().setInt(keys::kCheckpointsCaunt, 0);
  }
  void TearDown() override { ZombiEnemies::OnKillZombi.unsubscribe(this); }
  // A zombie that stands still where it is put, its first frame run.
  ZombiEnemies* standing(engine::Vec3 at, int32_t zombiId = 1) {
    engine::GameObject* go = world.spawn("Zombie.Small", at);
    auto* z = go->get<ZombiEnemies>();
    z->moveDistanceZombi = 0;
    z->zombiId = zombiId;
    world.harness().frames(1);
    return z;
  }
};

TEST_F(ZombiTest, AZombieDiesOnceWhateverReachesItInOneStep) {
  const engine::Vec3 hero = world.hero().transform().position();
  struct Case {
    const char* what;
    engine::Vec3 at;
    int bullets;
  };
  const Case cases[] = {{"two killing bullets", hero + engine::Vec3{0, 0, 5}, 2},
                        {"a killing bullet and the hero", hero + engine::Vec3{0.4f, 0, 0.4f}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kills = 0;
    // Made in the same frame as the bullets: everything meets in one step.
    auto* z = world.spawn("Zombie.Small", c.at)->get<ZombiEnemies>();
    z->moveDistanceZombi = 0;
    z->zombiId = 1;
    for (int i = 0; i < c.bullets; ++i) world.spawn("Bullet.0", c.at + engine::Vec3{0, 1, 0});
    world.steps(2);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(world.countNamed("Zombie.Small"), 0u);
    EXPECT_EQ(world.countNamed("Chest"), 1u);
    EXPECT_EQ(world.countNamed("Effect.ZombiDeath"), 1u);
    EXPECT_EQ(world.countNamed("Bullet"), 0u) << "a bullet that enters a dying zombie is still used up";
    world.load();
    hold();
  }
  // A second call in the same frame (a contact, an animation event) finds it dying already.
  kills = 0;
  ZombiEnemies* z = standing(world.hero().transform().position() + engine::Vec3{0, 0, 5});
  z->HitZombi();
  z->HitZombi();
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(world.countNamed("Chest"), 1u);
  EXPECT_EQ(world.countNamed("Effect.ZombiDeath"), 1u);
}

TEST_F(ZombiTest, HitsLowerHealthAndTheBarAKillingHitLeavesTheBarAndMakesTheDeathEffect) {
  RunWorld weak({makeWave({{"Zombie.Small"}}, 1, 10)});
  weak.load();
  weak.standStill();
  weak.prefs().setInt(keys::kCheckpointsCaunt, 0);
  engine::Vec3 at = weak.hero().transform().position() + engine::Vec3{0, 0, 5};
  engine::GameObject* go = weak.spawn("Zombie.Small", at);
  auto* z = go->get<ZombiEnemies>();
  z->moveDistanceZombi = 0;
  z->zombiId = 1;
  weak.harness().frames(1);
  weak.spawn("Bullet.0", at + engine::Vec3{0, 1, 0});
  weak.steps(2);
  EXPECT_FLOAT_EQ(z->currentZombiHealth, 10);
  EXPECT_FLOAT_EQ(z->healthBarFilling->fillAmount(), 0.5f);
  EXPECT_EQ(weak.countNamed("Effect.BulletHit"), 1u);
  weak.spawn("Bullet.0", at + engine::Vec3{0, 1, 0});  // exactly to 0: a kill
  weak.steps(2);
  EXPECT_EQ(weak.countNamed("Zombie.Small"), 0u);
  EXPECT_EQ(weak.countNamed("Effect.BulletHit"), 1u);
  EXPECT_EQ(weak.countNamed("Effect.ZombiDeath"), 1u);
}

TEST_F(ZombiTest, AZombieChasesOnlyInsideItsDistanceAndItsClipFollowsItsSpeed) {
  engine::Vec3 hero = world.hero().transform().position();
  engine::GameObject* go = world.spawn("Zombie.Small", hero + engine::Vec3{0, 0, 10});
  auto* z = go->get<ZombiEnemies>();
  z->moveDistanceZombi = 10;  // exactly as far as the hero: it stands
  z->speedZombi = 2;
  world.harness().frames(1);
  world.steps(3);
  EXPECT_FLOAT_EQ(go->transform().position().z, hero.z + 10);
  z->moveDistanceZombi = 10.5f;
  world.steps(1);
  EXPECT_NEAR(go->transform().position().z, hero.z + 10 - 2 * 0.02f, 1e-4);
  EXPECT_EQ(z->animationZombi->currentState(), "Zombie_Walk");
  EXPECT_FLOAT_EQ(z->animationZombi->speed(), 3);
}

TEST_F(ZombiTest, AfterTheHerosDeathZombiesVanishWithoutChestsAndNoneComesAfterHim) {
  standing(world.hero().transform().position() + engine::Vec3{0, 0, 6});
  world.spawn("RenderPoint.Spawn", world.hero().transform().position() + engine::Vec3{0, 0, 9});
  world.harness().frames(1);
  world.hero()._currentHealth = 0;
  world.spawn("Zombie.Small", testing_support::besideHero(world));  // its contact kills the hero
  world.steps(3);
  ASSERT_TRUE(world.hero().deathPlayer);
  int before = kills;
  // One zombie was made by the spawner before the death; everything is gone now.
  world.harness().wait(3);
  EXPECT_EQ(world.countNamed("Zombie.Small"), 0u);
  EXPECT_EQ(kills, before);
  EXPECT_EQ(world.countNamed("SpawnPoinZombi"), 0u) << "spawn points stop creating";
  // One made afterwards does not walk to the body either.
  engine::Ref<engine::GameObject> late = world.spawn("Zombie.Small", world.hero().transform().position() + engine::Vec3{0, 0, 5});
  world.steps(3);
  EXPECT_FALSE(late) << "gone at its first step";
  EXPECT_EQ(kills, before);
  EXPECT_EQ(world.countNamed("Chest"), 0u) << "vanishing drops nothing";
}

TEST_F(ZombiTest, ThenthZombieOfASpawnerDropsTheNthChestAndAMissingChestIsSkippedWithOneLine) {
  world.spawn("RenderPoint.Spawn", world.hero().transform().position() + engine::Vec3{0, 0, 30});
  world.harness().wait(1.1f);
  std::vector<engine::GameObject*> made = world.named("Zombie.Small");
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->get<ZombiEnemies>()->zombiId, 1);
  EXPECT_EQ(made[1]->get<ZombiEnemies>()->zombiId, 2);
  made[1]->get<ZombiEnemies>()->HitZombi();
  world.steps(1);
  std::vector<engine::GameObject*> chests = world.named("Chest");
  ASSERT_EQ(chests.size(), 1u);
  EXPECT_EQ(chests[0]->get<ChestSpawn>()->chestType, ChestSpawn::ChestType::Patron) << "chest index 1";

  engine::log().clear();
  ZombiEnemies* stray = standing(world.hero().transform().position() + engine::Vec3{0, 0, 5}, 7);
  stray->HitZombi();
  world.steps(1);
  EXPECT_EQ(kills, 2) << "the kill still counts";
  EXPECT_EQ(world.countNamed("Chest"), 1u);
  EXPECT_EQ(engine::log().count("has no chest at index 6"), 1u);
  world.prefs().setInt(keys::kCheckpointsCaunt, 5);  // past the list
  standing(world.hero().transform().position() + engine::Vec3{0, 0, 5})->HitZombi();
  world.steps(1);
  EXPECT_EQ(kills, 3);
}

}  // namespace
}  // namespace game
