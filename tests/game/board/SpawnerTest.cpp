#include <set>
#include <string>

#include "engine/ui/Button.h"
#include "game/board/WeaponSpawner.h"
#include "game/economy/UpgradeShop.h"
#include "tests/game/board/BoardFixture.h"

using namespace game;
using namespace game::test;

namespace {

class Spawner : public BoardFixture {
 protected:
  std::string countdown() { return label("Board/WeaponSpawner/timerText"); }

  // The ids 200 chests of `kind` bring with the best weapon `best` (-1 never written) and the
  // better-weapons upgrade at `better`.
  std::set<int> idsOf(const char* kind, int best, int better = 0) {
    std::set<int> seen;
    for (int round = 0; round < 10; ++round) {
      store = {};
      store.setInt("CURRENT_LEVEL", 20);
      if (best >= 0) store.setInt("BEST_WEAPON", best);
      if (better) store.setInt("UPGRADE_BETTER_WEAPONS", better);
      load();
      for (int k = 0; k < 20; ++k) spawn(kind);
      for (int k = 0; k < 20; ++k) {
        MergeWeapon* p = piece(k);
        if (!p) {
          ADD_FAILURE() << "no piece on slot " << k;
          return seen;
        }
        EXPECT_FALSE(p->isUnpacked);
        EXPECT_EQ(p->gameObject().transform().localPosition(), engine::Vec3{});
        EXPECT_EQ(h.prefs().getInt(slotName(k), -1), p->id) << "saved in the frame it arrives";
        seen.insert(p->id);
      }
    }
    return seen;
  }
};

TEST_F(Spawner, EachKindPlacesAPackedCopyOfItsTemplateWithItsId) {
  struct Case {
    const char* kind;
    int best;  // "BEST_WEAPON"; -1 never written
    std::set<int> ids;
  } cases[] = {
      {"Weapon", 5, {0}},
      {"Patron", 5, {14}},
      {"PatronChest3", 5, {16}},
      {"MedicineChest2", 5, {19}},
      {"ArmorChest3", 5, {24}},
      {"WeaponChest2", 7, {2, 3, 4, 5, 6}},
      {"WeaponChest3", 7, {4, 5, 6}},
      {"WeaponChest2", 12, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"WeaponChest2", 2, {2}},   // empty range: the lower bound
      {"WeaponChest3", -1, {4}},  // likewise
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " with best " + std::to_string(c.best));
    EXPECT_EQ(idsOf(c.kind, c.best), c.ids);
  }
}

// The shop's row reads "T L+1" at level L: weapon chests give tier L + 1 (id L) or better, as long
// as that stays below the best weapon; items are not touched.
TEST_F(Spawner, TheBetterWeaponsUpgradeRaisesTheLowestTierOfWeaponChests) {
  struct Case {
    const char* kind;
    int best, better;
    std::set<int> ids;
  } cases[] = {
      {"Weapon", 5, 1, {1}},
      {"Weapon", 5, 3, {3}},
      {"Weapon", 5, 9, {4}},  // capped below the best weapon
      {"Weapon", 0, 2, {0}},  // no room: the chest's own piece
      {"WeaponChest2", 7, 4, {4, 5, 6}},
      {"WeaponChest2", 7, 1, {2, 3, 4, 5, 6}},  // below the chest's own floor: no change
      {"WeaponChest3", 12, 9, {9, 10, 11}},
      {"WeaponChest3", 7, 9, {6}},
      {"Patron", 5, 3, {14}},
      {"ArmorChest2", 5, 3, {23}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " with best " + std::to_string(c.best) + ", upgrade " + std::to_string(c.better));
    EXPECT_EQ(idsOf(c.kind, c.best, c.better), c.ids);
  }
}

TEST_F(Spawner, ChestsTakeTheFirstFreeOpenSlotUntilTheBoardIsFull) {
  saveBoard({{0, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}});  // 1 and 7 free; 8 on are locked
  load();
  spawn("Nonsense");
  EXPECT_EQ(board(), "1 - 1 1 1 1 1 -");
  EXPECT_EQ(toast(), "") << "an unknown kind shows nothing";
  spawn("Armor");
  EXPECT_EQ(board(), "1 22 1 1 1 1 1 -");
  spawn("Armor");
  EXPECT_EQ(board(10), "1 22 1 1 1 1 1 22 - -");
  EXPECT_EQ(toast(), "");
  spawn("Armor");
  EXPECT_EQ(toast(), "The board is full");
  EXPECT_EQ(board(10), "1 22 1 1 1 1 1 22 - -");
  h.wait(1.5f);
  spawn("Nonsense");  // still full: the message again, as it is checked first
  EXPECT_EQ(toast(), "The board is full");
}

TEST_F(Spawner, TheCountdownRestartsFromItsValueAndLosesASecondPerTap) {
  load(1);
  auto* spawner = f.board.spawner;
  EXPECT_EQ(spawner->timeToSpawnNewChest, 15.f);
  // 15 s at 60 frames a second, with room to spare: a countdown that stalls fails here.
  constexpr int kMostFrames = 60 * 20;
  for (int i = 0; i < kMostFrames && spawner->countdown() > 3.2f; ++i) h.frames(1);
  ASSERT_LE(spawner->countdown(), 3.2f) << "the countdown did not run down";
  ASSERT_TRUE(ui.tap(*spawner->chest));
  EXPECT_EQ(countdown(), "2");
  EXPECT_EQ(spawner->timeToSpawnNewChest, 15.f);
  // The pulse grows the chest and brings it back.
  EXPECT_GT(spawner->chest->transform().localScale().x, 1.f);
  h.wait(0.3f);
  EXPECT_EQ(spawner->chest->transform().localScale(), engine::Vec3::one());

  // One whole cycle: 15 down to 1, the restart frame's rounded remainder, then 15 again.
  for (int i = 0; i < kMostFrames && spawner->countdown() > 1.f; ++i) h.frames(1);
  ASSERT_LE(spawner->countdown(), 1.f) << "the countdown did not run down";
  std::vector<std::string> shown;
  int fifteens = 0;
  for (int i = 0; i < kMostFrames && fifteens < 2; ++i) {
    h.frames(1);
    if (shown.empty() || shown.back() != countdown()) {
      shown.push_back(countdown());
      fifteens += countdown() == "15";
    }
  }
  std::vector<std::string> expected{"1", "0", "15"};
  for (int n = 14; n >= 1; --n) expected.push_back(std::to_string(n));
  expected.push_back("0");
  expected.push_back("15");
  EXPECT_EQ(shown, expected);
}

TEST_F(Spawner, TheFasterChestsUpgradeSetsTheRestartValue) {
  store.setInt("UPGRADE_FASTER_CHESTS", 30);
  load();
  EXPECT_FLOAT_EQ(f.board.spawner->timeToSpawnNewChest, 12.f);
}

}  // namespace
