// Guns, bullets, the ammunition bar and the hero's drop slot in the real run.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/board/DragHandler.h"
#include "game/board/MergeWeapon.h"
#include "game/economy/SaveKeys.h"
#include "game/run/Bullet.h"
#include "game/run/GunsShooter.h"
#include "game/run/ItemSlotPlayer.h"
#include "game/run/PatronBarPlayer.h"
#include "game/run/PlayerController.h"
#include "game/run/WeaponSwitch.h"
#include "game/zombies/ZombiCommon.h"
#include "support/RunWorld.h"

namespace game {
namespace {

using testing_support::makeWave;
using testing_support::RunWorld;

// A run with one small zombie in its wave and the hero standing still. The stored count of 3 is
// set before the load, so a test can see that loading replaces it with a full one.
struct GunsTest : ::testing::Test {
  RunWorld world{{makeWave({{"Zombie.Small"}})}};
  void SetUp() override {
    world.prefs().setInt(keys::kPatronCaunt, 3);
    world.load();
    world.standStill();
  }
  std::string bar() { return world.scene().findObjectOfType<PatronBarPlayer>()->patronCauntTxt->text(); }
  // The fallback of -99 keeps a value that was never stored apart from a real count of 0.
  int32_t stored() { return world.prefs().getInt(keys::kPatronCaunt, -99); }
  // A zombie the hero aims at that nothing hurts: the bullets fly, the zombie stands.
  void target() {
    engine::GameObject* z = world.spawn("Zombie.Small", world.hero().transform().position() + engine::Vec3{0, 0, 5});
    z->get<ZombiCommon>()->moveDistanceZombi = 0;
    // Health is set twice: the starting value before the zombie's first frame, and the current
    // value after it, so that nothing done in that frame can leave it low.
    z->get<ZombiCommon>()->healthZombi = 1e9f;
    world.harness().frames(1);
    z->get<ZombiCommon>()->currentZombiHealth = 1e9f;
  }
  GunsShooter& gun() { return *world.hero().weapon[0]->get<GunsShooter>(); }
};

TEST_F(GunsTest, AFullLoadIsCountedDownThenOneMoreShotAndTheGunStops) {
  EXPECT_EQ(bar(), "40/40") << "every load starts full, whatever was stored";
  EXPECT_EQ(stored(), 40);
  int shots = 0;
  // The event is static and outlives the test. The address of the local serves as the key, and the
  // handler must be removed with it before that local goes out of scope.
  GunsShooter::OnCauntPatron.subscribe(&shots, [&shots] { ++shots; });
  target();
  int bullets = 0;
  std::vector<double> times;
  // 41 shots at the pistol's rate, bounded.
  const float rate = gun().fireRate;
  // Leaves room for 45 shots in steps of 0.02 s, so a gun that never stops cannot hang the test.
  // At a rate of 0.5 s that is 1125 steps.
  for (int i = 0; i < static_cast<int>(45 * rate / 0.02f); ++i) {
    // A shot is recognised by a new muzzle flash during a single step.
    size_t before = world.countNamed("Effect.MuzzleFlash");
    world.steps(1);
    if (world.countNamed("Effect.MuzzleFlash") > before) {
      ++bullets;
      times.push_back(world.scene().time());
    }
  }
  GunsShooter::OnCauntPatron.unsubscribe(&shots);
  // One fewer than the bullets: the last shot finds the count at 0, has nothing to take off, and
  // raises no event.
  EXPECT_EQ(shots, 40);
  EXPECT_EQ(bullets, 41) << "the shot that finds the count at 0 still goes out";
  EXPECT_EQ(bar(), "0/40");
  EXPECT_FALSE(gun().shootFire);
  for (size_t i = 1; i < times.size(); ++i) {
    // A shot can only leave on a step, so a gap may exceed the rate by up to one step of 0.02 s.
    // The 1e-4 absorbs rounding.
    EXPECT_GT(times[i] - times[i - 1], rate - 1e-4) << "shot " << i;
    EXPECT_LT(times[i] - times[i - 1], rate + 0.02 + 1e-4) << "shot " << i;
  }

  // Ammunition on an empty gun that is shown: the bar adds first, the gun reads the stored count.
  ItemSlotPlayer::OnPlusPatron.raise(6);
  EXPECT_EQ(bar(), "6/40");
  EXPECT_EQ(stored(), 6);
  EXPECT_TRUE(gun().shootFire);
  // Changes the stored count behind the bar's back to show which one is added to: 30 + 24 = 54 is
  // cut to 40, while the 6 on display would have given only 30.
  world.prefs().setInt(keys::kPatronCaunt, 30);
  ItemSlotPlayer::OnPlusPatron.raise(24);
  EXPECT_EQ(bar(), "40/40") << "cut at the full load";
  EXPECT_EQ(stored(), 40);
}

TEST_F(GunsTest, AGunShownAgainFiresTheAmmunitionThatArrivedWhileItWasHidden) {
  target();
  world.steps(2);
  ASSERT_TRUE(gun().hasStarted()) << "the hero aimed and showed it";
  gun().cauntPatron = 0;
  gun().shootFire = false;  // dry
  // While hidden, the gun is out of play when the ammunition arrives; only the stored count takes
  // it in. Being shown again has to read that count and let the gun fire.
  world.hero().weaponArsenal->setActive(false);
  world.hero().weapon[0]->setActive(false);
  world.prefs().setInt(keys::kPatronCaunt, 0);
  ItemSlotPlayer::OnPlusPatron.raise(10);
  EXPECT_EQ(stored(), 10);
  world.hero().weaponArsenal->setActive(true);
  world.hero().weapon[0]->setActive(true);
  EXPECT_TRUE(gun().shootFire);
  EXPECT_EQ(gun().cauntPatron, 10);
}

TEST_F(GunsTest, ABulletTakesTheDamageOfItsKindOnTheRunLevel) {
  // The second argument picks the run level, index 3 here. Its wave carries 13, which the pistol's
  // bullet must take, while the shotgun's takes the 33 set separately below. The levels with 10 to
  // 12 would betray a wrong index.
  RunWorld levels({makeWave({}, 1, 10), makeWave({}, 1, 11), makeWave({}, 1, 12), makeWave({}, 1, 13)}, 3);
  levels.levels().Waves[3].damageShotgun = 33;
  levels.load();
  engine::GameObject* shotgun = levels.spawn("Bullet.6", {0, 2, 100});
  engine::GameObject* pistol = levels.spawn("Bullet.0", {0, 2, 100});
  levels.harness().frames(1);
  EXPECT_FLOAT_EQ(shotgun->get<Bullet>()->damageBullet, 33);
  EXPECT_FLOAT_EQ(pistol->get<Bullet>()->damageBullet, 13);
}

TEST_F(GunsTest, ABestWeaponPastTheFullLoadListNeitherCrashesNorFires) {
  // A best weapon beyond the end of the list has a full load of 0. The bar then shows 0/0, and
  // ammunition added later is cut back to 0.
  world.prefs().setInt(keys::kBestWeapon, 20);
  world.load();
  EXPECT_EQ(bar(), "0/0");
  for (auto& w : world.hero().weapon) EXPECT_FALSE(w->activeSelf());
  ItemSlotPlayer::OnPlusPatron.raise(5);
  EXPECT_EQ(bar(), "0/0");
}

// The drop slot, fed a piece as the board's drag leaves it: dragged, unpacked, of a given id.
struct DropTest : GunsTest {
  engine::GameObject* piece(int32_t id, bool unpacked = true) {
    engine::GameObject* go = world.scene().create("Piece");
    auto* mw = go->add<MergeWeapon>();
    mw->id = id;
    mw->isUnpacked = unpacked;
    // OnDrop takes no argument and finds the piece through this static. Tests reset it at their
    // end so that the next one does not start with a drag under way.
    DragHandler::itemBeingDragged = go;
    return go;
  }
  ItemSlotPlayer& slot() { return *world.run().heroSlot; }
};

TEST_F(DropTest, AmmunitionIsAShareOfTheBestWeaponsFullLoadItemsAFixedAmount) {
  struct Case {
    int32_t fullLoad, id;
    const char* event;
    int32_t amount;
  };
  // Ids 14, 15 and 16 give 15, 25 and 60 % of the full load, rounded down: of 30 that is 4.5, 7.5
  // and 18, so 4, 7 and 18. The health and armour amounts do not depend on the load.
  const Case cases[] = {{40, 14, "patron", 6},  {40, 15, "patron", 10}, {40, 16, "patron", 24}, {30, 14, "patron", 4},
                        {30, 15, "patron", 7},  {30, 16, "patron", 18}, {50, 14, "patron", 7},  {50, 15, "patron", 12},
                        {50, 16, "patron", 30}, {40, 18, "health", 15}, {40, 19, "health", 25}, {40, 20, "health", 60},
                        {40, 22, "armor", 33},  {40, 23, "armor", 67},  {40, 24, "armor", 100}};
  std::vector<std::pair<std::string, int32_t>> heard;
  ItemSlotPlayer::OnPlusPatron.subscribe(&heard, [&heard](int32_t n) { heard.emplace_back("patron", n); });
  ItemSlotPlayer::OnPlusHealth.subscribe(&heard, [&heard](int32_t n) { heard.emplace_back("health", n); });
  ItemSlotPlayer::OnPlusArmor.subscribe(&heard, [&heard](int32_t n) { heard.emplace_back("armor", n); });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fullLoad) + " id " + std::to_string(c.id));
    // All 13 entries get the same load, so it does not matter which weapon is the best. No reload
    // follows, so the slot has to read the list at the moment of the drop.
    world.levels().Waves[1].maxCauntPatron.assign(13, c.fullLoad);
    heard.clear();
    engine::GameObject* p = piece(c.id);
    slot().OnDrop();
    // Exactly one event may be raised for a drop; the assertion also guards the read of the first
    // entry below.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], (std::pair<std::string, int32_t>{c.event, c.amount}));
    EXPECT_TRUE(p->isDestroyed()) << "used up";
  }
  ItemSlotPlayer::OnPlusPatron.unsubscribe(&heard);
  ItemSlotPlayer::OnPlusHealth.unsubscribe(&heard);
  ItemSlotPlayer::OnPlusArmor.unsubscribe(&heard);
  DragHandler::itemBeingDragged.reset();
}

TEST_F(DropTest, WeaponsPackedPiecesAndEverythingForADeadHeroStayInPlay) {
  engine::log().clear();
  engine::GameObject* weapon = piece(3);
  slot().OnDrop();
  EXPECT_FALSE(weapon->isDestroyed());
  EXPECT_EQ(engine::log().count("Incorrect intelligence level."), 1u);
  engine::GameObject* packed = piece(14, false);
  slot().OnDrop();
  EXPECT_FALSE(packed->isDestroyed());
  world.hero()._currentHealth = 0;
  world.spawn("Zombie.Small", testing_support::besideHero(world));
  world.steps(2);
  // The hero dies through play, not by setting the flag. Without this check the refusals below
  // could pass for another reason.
  ASSERT_TRUE(world.hero().deathPlayer);
  for (int32_t id : {14, 20, 24}) {
    engine::GameObject* item = piece(id);
    slot().OnDrop();
    EXPECT_FALSE(item->isDestroyed()) << "id " << id << " is refused by a dead hero";
  }
  DragHandler::itemBeingDragged.reset();
}

TEST(WeaponSwitchTest, ShowsOnlyTheChildAtItsIndex) {
  engine::Harness h;
  h.load([](engine::Scene& s) {
    engine::GameObject* holder = s.create("holder");
    for (int i = 0; i < 4; ++i) s.create("child" + std::to_string(i), holder);
    // The index is set before the first frame, and that frame is enough to leave child 2 as the
    // only active one of the four.
    holder->add<WeaponSwitch>()->weaponSwitch = 2;
  });
  h.frames(1);
  engine::GameObject* holder = h.scene().find("holder");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(holder->transform().child(static_cast<size_t>(i))->gameObject().activeSelf(), i == 2);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(DropTest, TheDropTargetGlowsOnlyWhileAPieceItWouldTakeIsDragged) {
  // The highlight is a sibling of the slot, so it is looked up through their common parent.
  engine::GameObject& glow = world.run().heroSlot->transform().parent()->find("highlight")->gameObject();
  struct Case {
    int32_t id;
    bool unpacked, glows;
  };
  // The first three are ammunition, health and armour, each unpacked. The fourth is a weapon. The
  // last is ammunition still packed, so it is the packing alone that keeps the glow off.
  for (const Case c : {Case{14, true, true}, Case{20, true, true}, Case{24, true, true}, Case{3, true, false},
                       Case{15, false, false}}) {
    piece(c.id, c.unpacked);
    world.harness().frames(1);
    EXPECT_EQ(glow.activeSelf(), c.glows) << "id " << c.id;
  }
  DragHandler::itemBeingDragged.reset();
  world.harness().frames(1);
  EXPECT_FALSE(glow.activeSelf()) << "between drags nothing glows";
  world.hero()._currentHealth = 0;
  world.spawn("Zombie.Small", testing_support::besideHero(world));
  world.steps(2);
  // The same piece lit the target at the top of the loop, so only the hero's death can keep it
  // dark now.
  piece(14);
  world.harness().frames(1);
  EXPECT_FALSE(glow.activeSelf()) << "a dead hero takes nothing";
  DragHandler::itemBeingDragged.reset();
}

}  // namespace
}  // namespace game
