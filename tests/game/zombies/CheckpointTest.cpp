// Checkpoints, spawn points and the wave spawner in the real run, the hero running into them.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/economy/SaveKeys.h"
#include "game/run/PlayerController.h"
#include "game/run/RunLayers.h"
#include "game/run/StartPanel.h"
#include "game/zombies/SpawnPoinZombi.h"
#include "game/zombies/TriggerCheckPoint.h"
#include "game/zombies/ZombiEnemies.h"
#include "game/zombies/ZombiWaves.h"
#include "support/RunWorld.h"

namespace game {
namespace {

using testing_support::makeWave;
using testing_support::RunWorld;

// The first checkpoint stands at z = 42 (start piece, one plain road, then the checkpoint's road).
constexpr float kFirstCheckpointZ = 42;

// Runs the hero until he stops or `seconds` pass.
void runUntilStopped(RunWorld& w, float seconds) {
  // One step counts as 0.02 s, so 20 s allow 1000 steps. Running out of time is no failure here,
  // so the caller checks movePlayer itself. A hero who is not yet moving gets no steps at all,
  // hence the start event must come first.
  for (int i = 0; i < static_cast<int>(seconds / 0.02f) && w.hero().movePlayer; ++i) w.steps(1);
}

TEST(Checkpoint, TheHeroStopsTheCounterRisesOnceAndTheSpawnPointAppearsNineUnitsOn) {
  struct Case {
    const char* what;
    bool secondCollider;
  };
  for (const Case c : {Case{"one collider", false}, Case{"two colliders entering together", true}}) {
    SCOPED_TRACE(c.what);
    RunWorld world({makeWave({{"Zombie.Small"}, {"Zombie.Small"}})});
    world.load();
    // The extra trigger sphere rides on the hero, so he can enter the checkpoint twice in one
    // step. The counter must still go from -1 to 0 and not on to 1.
    if (c.secondCollider)
      world.hero().gameObject().add<engine::SphereCollider>(0.5f, engine::Vec3{0, 1, 0.3f})->setTrigger(true);
    // -2 is neither the counter's starting value of -1 nor the fallback of -9, so hearing 0 proves
    // both that the event came and that the counter had risen before it.
    int32_t heard = -2;
    TriggerCheckPoint::OnTutorialStart.subscribe(&heard, [&] { heard = world.prefs().getInt(keys::kCheckpointsCaunt, -9); });
    StartPanel::OnStartLevel.raise();
    runUntilStopped(world, 20);
    // The event outlives this loop pass and the callback holds `heard` by reference, so the
    // subscription has to end before `heard` does.
    TriggerCheckPoint::OnTutorialStart.unsubscribe(&heard);
    EXPECT_FALSE(world.hero().movePlayer);
    EXPECT_EQ(world.prefs().getInt(keys::kCheckpointsCaunt, -9), 0);
    EXPECT_EQ(heard, 0) << "subscribers read the new counter";
    std::vector<engine::GameObject*> spawners = world.named("SpawnPoinZombi");
    ASSERT_EQ(spawners.size(), 1u);
    // 42 + 9 = 51.
    EXPECT_FLOAT_EQ(spawners[0]->transform().position().z, kFirstCheckpointZ + 9);
    world.steps(2);
    EXPECT_EQ(world.countNamed("CheckPoint"), 1u) << "the passed one is gone, the next one waits";
  }
}

TEST(Checkpoint, AnythingButTheHeroPassesThroughAndACheckpointWithoutZombiesSendsHimOn) {
  // The first checkpoint has an empty zombie list; the second has one zombie.
  RunWorld world({makeWave({{}, {"Zombie.Small"}})});
  world.load();
  // Placed right on the checkpoint while the hero still waits at the start, so a counter still at
  // -1 shows that the zombie did not set it off.
  world.spawn("Zombie.Small", {0, 2, kFirstCheckpointZ});
  world.steps(3);
  EXPECT_EQ(world.countNamed("CheckPoint"), 2u);
  EXPECT_EQ(world.prefs().getInt(keys::kCheckpointsCaunt, -9), -1);

  StartPanel::OnStartLevel.raise();
  // Waits for the counter and not for movePlayer, since a stop with nobody to fight may be over
  // before it is seen. 800 steps are 16 s at most.
  for (int i = 0; i < 800 && world.prefs().getInt(keys::kCheckpointsCaunt, -9) < 0; ++i) world.steps(1);
  ASSERT_EQ(world.prefs().getInt(keys::kCheckpointsCaunt, -9), 0);
  world.steps(1);
  EXPECT_TRUE(world.hero().movePlayer) << "nobody to wait for";
  EXPECT_EQ(world.hero().currentAnimation, "Run");
  world.harness().frames(2);
  EXPECT_EQ(world.countNamed("SpawnPoinZombi"), 0u) << "it removes itself on its first tick";
}

TEST(SpawnPoint, ZombiesComeOneASecondInTemplateOrderThenTheSpawnPointGoes) {
  RunWorld world({makeWave({{"Zombie.Small", "Zombie.Medium", "Zombie.Big"}})});
  world.load();
  // Set by hand because no checkpoint was touched: 0 selects the first checkpoint's zombie list.
  world.prefs().setInt(keys::kCheckpointsCaunt, 0);
  world.hero().attackDist = 0;
  world.spawn("RenderPoint.Spawn", {0, 2, 200});
  world.harness().frames(1);
  const char* order[] = {"Zombie.Small", "Zombie.Medium", "Zombie.Big"};
  for (int second = 0; second < 3; ++second) {
    // The first zombie is there after a single frame. At second 1 the small and the medium one
    // stand and the big one is still missing; since the three names differ, the counts also prove
    // the order.
    for (int k = 0; k <= second; ++k) EXPECT_EQ(world.countNamed(order[k]), 1u) << "second " << second;
    for (int k = second + 1; k < 3; ++k) EXPECT_EQ(world.countNamed(order[k]), 0u) << "second " << second;
    world.harness().wait(1);
  }
  EXPECT_EQ(world.countNamed("SpawnPoinZombi"), 0u);
  for (const char* name : order)
    for (engine::GameObject* z : world.named(name)) {
      EXPECT_FLOAT_EQ(z->transform().position().y, 2) << "at the origin's height";
      // Zombies land within 4 units of the origin; the small extra allows for float rounding.
      EXPECT_LE(engine::distance(z->transform().position(), {0, 2, 200}), 4.f + 1e-3f);
    }
}

TEST(SpawnPoint, ACrowdedSearchTriesElevenTimesThenOnceAPerSearchUntilAPlaceIsFree) {
  RunWorld world({makeWave({{"Zombie.Small"}})});
  world.load();
  world.prefs().setInt(keys::kCheckpointsCaunt, 0);
  // A zombie-layer block over the whole spawn area; a block on another layer never counts.
  engine::GameObject* crowd = world.scene().create("crowd");
  crowd->setLayer(layers::kZombi);
  crowd->transform().setPosition({0, 2, 200});
  crowd->add<engine::BoxCollider>(engine::Vec3{20, 4, 20});
  engine::GameObject* wall = world.scene().create("wall");
  wall->transform().setPosition({0, 2, 300});
  wall->add<engine::BoxCollider>(engine::Vec3{20, 4, 20});
  world.steps(1);
  engine::GameObject* go = world.spawn("RenderPoint.Spawn", {0, 2, 200});
  auto* sp = go->get<SpawnPoinZombi>();
  world.harness().frames(1);
  EXPECT_FALSE(sp->isPlaceFree);
  // The first search has used up its eleven tries, and the count stays at 10.
  EXPECT_EQ(sp->countFailIterations_ToFindFreePlace, 10);
  EXPECT_EQ(world.countNamed("Zombie.Small"), 0u);
  // With the count already at 10, a direct call makes one try and leaves the count as it was.
  sp->FindPlace();
  EXPECT_EQ(sp->countFailIterations_ToFindFreePlace, 10) << "a single try";
  // Moves the search over the wall, which was given no zombie layer, so a place is found at the
  // first try and the count returns to 0.
  sp->originPoint = {0, 2, 300};
  sp->FindPlace();
  EXPECT_TRUE(sp->isPlaceFree) << "only the zombie layer blocks";
  EXPECT_EQ(sp->countFailIterations_ToFindFreePlace, 0);
}

TEST(ZombiWaves, OneWaveAfterItsPauseEachZombieNumberedByThisSpawner) {
  RunWorld world({makeWave({{"Zombie.Small", "Zombie.Small", "Zombie.Small"}})});
  world.load();
  world.prefs().setInt(keys::kCheckpointsCaunt, 0);
  world.hero().attackDist = 0;
  // No spawn point anywhere in the level: the zombies still know their numbers.
  world.spawn("RenderPoint.Waves", {0, 2, 200});
  // Times come from the shipped tuning, so the test follows a change in run.json.
  const float startWave = testing_support::shippedRunData().startWave;
  world.harness().wait(startWave - 0.1f);
  EXPECT_EQ(world.countNamed("Zombie.Small"), 0u);
  // The first 0.1 s finishes the pause; three spawn intervals follow, with 0.2 s to spare.
  world.harness().wait(3 * testing_support::shippedRunData().timeSpawnZombi + 0.3f);
  std::vector<engine::GameObject*> made = world.named("Zombie.Small");
  ASSERT_EQ(made.size(), 3u);
  // named() lists objects in scene order, taken here as the order of creation: the first zombie
  // has number 1, the last 3.
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i]->get<ZombiEnemies>()->zombiId, static_cast<int32_t>(i + 1));
    EXPECT_FLOAT_EQ(made[i]->transform().position().y, 2);
  }
  // Waits past the pause between waves, where a second wave would raise the count above 3.
  world.harness().wait(testing_support::shippedRunData().waitWave + 0.2f);
  EXPECT_EQ(world.countNamed("ZombiWaves"), 0u) << "one wave only";
  EXPECT_EQ(world.countNamed("Zombie.Small"), 3u);
}

}  // namespace
}  // namespace game
