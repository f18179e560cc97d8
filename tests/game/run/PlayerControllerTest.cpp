// The hero in the real run: zombie contacts through the physics triggers, items, kills and his death.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/economy/SaveKeys.h"
#include "game/run/ItemSlotPlayer.h"
#include "game/run/PlayerController.h"
#include "game/zombies/ZombiCommon.h"
#include "support/RunWorld.h"

namespace game {
namespace {

using testing_support::makeWave;
using testing_support::RunWorld;

// The wave holds two groups, three small zombies and then one, and kCheckpointsCaunt picks between
// them: 0 is the group of three and 1 the single zombie. The kill-count test depends on these
// sizes.
struct HeroTest : ::testing::Test {
  RunWorld world{{makeWave({{"Zombie.Small", "Zombie.Small", "Zombie.Small"}, {"Zombie.Small"}})}};
  void SetUp() override {
    world.load();
    world.standStill();
  }
  // A zombie walks into the hero; the contact is over once the zombie is gone (bounded).
  void contact(const char* zombie) {
    // The loop watches the count of every object with this name, so none of that name may be alive
    // beforehand. A failed ASSERT here leaves contact() only, and the calling test carries on.
    world.spawn(zombie, testing_support::besideHero(world));
    for (int i = 0; i < 10 && world.countNamed(zombie) > 0; ++i) world.steps(1);
    ASSERT_EQ(world.countNamed(zombie), 0u) << "the zombie never touched the hero";
  }
};

// A small zombie costs 33 armour or 10 health, a boss 60 health. With armour 20, the first contact
// gives 20 - 33 = -13 and spares health; the second finds no positive armour, sets it to 0 and
// takes health to 90. Health is not held at 0 by the killing hit: two bosses give 100 - 120 = -20.
// Once he is dead, further contacts take nothing, so 14 small ones still end at 0.
TEST_F(HeroTest, ZombieContactsTakeArmourFirstThenHealthAndTheDeathIsReportedOnce) {
  struct Case {
    int32_t armour;
    const char* zombie;
    int contacts;
    int32_t wantArmour, wantHealth;
    bool dead;
  };
  const Case cases[] = {
      {20, "Zombie.Small", 1, -13, 100, false},  // armour absorbs the whole hit
      {20, "Zombie.Small", 2, 0, 90, false},     // a negative armour is set to 0 by the next contact
      {0, "Zombie.Small", 10, 0, 0, true},
      {0, "Zombie.Boss", 1, 0, 40, false},
      {0, "Zombie.Boss", 2, 0, -20, true},
      {0, "Zombie.Small", 14, 0, 0, true},  // contacts on the body call the death again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zombie) + " x" + std::to_string(c.contacts));
    // Each case reloads, which brings back a living hero with health 100; only the armour is set
    // by hand below.
    world.load();
    world.standStill();
    int restarts = 0;
    // The address of the local counter serves as the subscription key. The event outlives this
    // loop body, so it must be unsubscribed before the counter goes out of scope, or a later death
    // would write through a dangling reference.
    PlayerController::OnGameRestart.subscribe(&restarts, [&restarts] { ++restarts; });
    world.hero()._currentArmor = c.armour;
    for (int i = 0; i < c.contacts; ++i) contact(c.zombie);
    PlayerController::OnGameRestart.unsubscribe(&restarts);
    EXPECT_EQ(world.hero()._currentArmor, c.wantArmour);
    EXPECT_EQ(world.hero()._currentHealth, c.wantHealth);
    EXPECT_EQ(world.hero().deathPlayer, c.dead);
    EXPECT_EQ(restarts, c.dead ? 1 : 0) << "one death, one loss, however many contacts follow";
  }
}

// Refills add to the current value, negative armour included, and the bars are told a fraction of
// 100.
TEST_F(HeroTest, ItemsRefillUpToFullAndDoNothingForADeadHero) {
  std::vector<float> armour, health;
  PlayerController::ArmorChanqed.subscribe(&armour, [&armour](float f) { armour.push_back(f); });
  PlayerController::HealthChanqed.subscribe(&health, [&health](float f) { health.push_back(f); });
  world.hero()._currentArmor = -13;
  // -13 + 33 = 20, which reaches the bar as 20 / 100 = 0.2.
  ItemSlotPlayer::OnPlusArmor.raise(33);
  EXPECT_EQ(world.hero()._currentArmor, 20);
  EXPECT_FLOAT_EQ(armour.back(), 0.2f);
  EXPECT_TRUE(world.hero().barArmor->activeSelf());
  world.hero()._currentHealth = 70;
  // 70 + 60 would be 130, so the refill is cut at 100 and the bar gets 1.
  ItemSlotPlayer::OnPlusHealth.raise(60);
  EXPECT_EQ(world.hero()._currentHealth, 100);
  EXPECT_FLOAT_EQ(health.back(), 1.f);
  EXPECT_TRUE(world.hero()._plusEffect->activeSelf());
  world.harness().wait(2.1f);
  EXPECT_FALSE(world.hero()._plusEffect->activeSelf()) << "the plus effect ends after 2 s";

  // Writing 0 health does not kill him by itself: deathPlayer is set by the next contact, which
  // leaves the health at 0.
  world.hero()._currentHealth = 0;
  world.hero()._currentArmor = 0;
  contact("Zombie.Small");
  ASSERT_TRUE(world.hero().deathPlayer);
  ItemSlotPlayer::OnPlusHealth.raise(60);
  ItemSlotPlayer::OnPlusArmor.raise(100);
  EXPECT_EQ(world.hero()._currentHealth, 0);
  EXPECT_EQ(world.hero()._currentArmor, 0);
  EXPECT_FALSE(world.hero()._plusEffect->activeSelf());
  ItemSlotPlayer::OnPlusPatron.raise(6);
  EXPECT_TRUE(world.hero()._plusEffect->activeSelf()) << "ammunition still shows the plus effect after death";
  PlayerController::ArmorChanqed.unsubscribe(&armour);
  PlayerController::HealthChanqed.unsubscribe(&health);
}

// He has to stay put after kills one and two and start on the third, the size of checkpoint 0's
// group.
TEST_F(HeroTest, HeRunsOnOnceTheCheckpointsKillsAreCountedEvenWithASurplus) {
  world.prefs().setInt(keys::kCheckpointsCaunt, 0);  // three zombies here
  for (int kill = 1; kill <= 3; ++kill) {
    engine::GameObject* z = world.spawn("Zombie.Small", {0, 2, 30});
    world.steps(1);
    // One direct HitZombi call is enough to kill a small zombie, so no weapon or aiming is
    // involved.
    z->get<ZombiCommon>()->HitZombi();
    world.steps(1);
    EXPECT_EQ(world.hero().movePlayer, kill == 3) << "kill " << kill;
  }
  // A straggler killed on the way leaves a surplus; one kill at a one-zombie checkpoint still sends him on.
  world.standStill();
  world.prefs().setInt(keys::kCheckpointsCaunt, 1);
  // With one kill already counted, the next makes 2 against a group of 1. A check for equality
  // would leave him standing for good; the count has to pass at "at least".
  world.hero().killCountZombi = 1;
  engine::GameObject* z = world.spawn("Zombie.Small", {0, 2, 30});
  world.steps(1);
  z->get<ZombiCommon>()->HitZombi();
  // No step runs after the hit, so the kill must be counted, movement started and the counter
  // cleared inside the HitZombi call.
  EXPECT_TRUE(world.hero().movePlayer);
  EXPECT_EQ(world.hero().killCountZombi, 0);
}

// Run level 0 is the tutorial. Its group has two zombies, yet a single kill must start him, unlike
// the counted checkpoints of the other levels.
TEST(HeroTutorial, EveryKillSendsHimOn) {
  RunWorld world({makeWave({{"ZombieTutorial", "ZombieTutorial"}})}, 0);
  world.load();
  world.standStill();
  world.prefs().setInt(keys::kCheckpointsCaunt, 0);
  engine::GameObject* z = world.spawn("ZombieTutorial", {0, 2, 30});
  world.steps(1);
  z->get<ZombiCommon>()->HitZombi();
  EXPECT_TRUE(world.hero().movePlayer);
}

TEST_F(HeroTest, HeAimsAtTheNearestZombieFirstCollectedOnATieAndDropsATargetBeyondReach) {
  // A moveDistanceZombi of 0 keeps the zombie where it was put, so the distances chosen below
  // still hold after the steps.
  auto still = [&](engine::Vec3 at) {
    engine::GameObject* z = world.spawn("Zombie.Small", at);
    z->get<ZombiCommon>()->moveDistanceZombi = 0;
    return z;
  };
  engine::Vec3 here = world.hero().transform().position();
  // Offsets (3, 0, 4) and (-3, 0, 4) are both 5 long, inside the reach of 7, so only the order of
  // collection can decide.
  engine::GameObject* first = still(here + engine::Vec3{3, 0, 4});
  still(here + engine::Vec3{-3, 0, 4});  // the same distance, collected later
  world.steps(2);
  EXPECT_EQ(world.hero().currentTarget.get(), first);
  EXPECT_TRUE(world.hero().weaponArsenal->activeSelf());
  EXPECT_EQ(world.hero().currentAnimation, "Shooting");

  // The reload removes the two tied zombies, and the hero is a new object, so his position is read
  // again.
  world.load();
  world.standStill();
  here = world.hero().transform().position();
  engine::GameObject* z = still(here + engine::Vec3{0, 0, 6});
  world.steps(2);
  ASSERT_EQ(world.hero().currentTarget.get(), z);
  z->transform().setPosition(here + engine::Vec3{0, 0, 8});  // beyond attackDist 7, its collider too
  world.steps(1);
  EXPECT_EQ(world.hero().currentTarget.get(), nullptr);
  // The target is dropped in one step; the weapon and the animation follow in the next, hence the
  // second step before these checks.
  world.steps(1);
  EXPECT_FALSE(world.hero().weaponArsenal->activeSelf());
  EXPECT_EQ(world.hero().currentAnimation, "Idle");
}

}  // namespace
}  // namespace game
