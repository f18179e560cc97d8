// A new player's first session, as it would be played, on a store on disk.
#include <memory>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "game/board/NewWeapon.h"
#include "game/board/WeaponSpawner.h"
#include "game/board/WeaponWindow.h"
#include "game/economy/LevelProgress.h"
#include "game/economy/UpgradeShop.h"
#include "support/TempDir.h"
#include "tests/game/board/BoardFixture.h"

using namespace game;
using namespace game::test;

namespace {

struct Session {
  explicit Session(const std::filesystem::path& file) : store(file), h(&store), ui(h) {
    h.load([this](engine::Scene& s) { f = buildPlayingField(s, shippedData()); });
    h.frames(2);
  }
  engine::GameObject* at(const std::string& path) { return h.scene().find("Canvas/" + path); }
  bool press(const std::string& path) {
    engine::GameObject* go = at(path);
    return go && ui.press(*go->get<engine::Button>());
  }
  MergeWeapon* piece(int k) {
    engine::GameObject* go = f.board.slots[size_t(k)]->item();
    return go ? go->get<MergeWeapon>() : nullptr;
  }
  engine::PrefStore store;
  engine::Harness h;
  engine::UiDriver ui;
  PlayingField f;
};

TEST(FirstSession, ChestsMergesALevelPurchasesAndTwoRelaunches) {
  BoardLink::clear();
  testing_support::TempDir dir("session");
  const auto file = dir.path() / "prefs.db";
  auto s = std::make_unique<Session>(file);

  // Three chests arrive from the run; taps unpack them.
  for (const char* kind : {"WeaponChest3", "WeaponChest3", "Patron"}) ChestSpawn::OnChestSpawn.raise(kind);
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(s->ui.tap(*s->piece(k)->chestObject));
  EXPECT_EQ(s->piece(0)->id, 4);  // the best weapon is still below 4: the lower bound
  EXPECT_EQ(s->piece(2)->id, 14);
  s->h.wait(1);

  // The two weapons merge: experience, a level-up that pays and unlocks a row, a reveal.
  EXPECT_FALSE(s->f.board.slots[8]->gameObject().activeSelf());
  int64_t coins = CurrencyManager::_instance->coins;
  ASSERT_TRUE(s->ui.drag(s->piece(1)->gameObject(), s->f.board.slots[0]->gameObject()));
  EXPECT_EQ(s->piece(0)->id, 5);
  EXPECT_EQ(s->piece(1), nullptr);
  EXPECT_EQ(LevelProgress::_instance->currentLevel, 2);
  // Level 2 pays 3^4 = 81 and then 2^6 + 43 = 107, once each. No piece has produced yet: the
  // shortest production wait is 5 s (6 s less a sixth) and the chests arrived a second and a bit ago.
  EXPECT_EQ(CurrencyManager::_instance->coins - coins, 81 + 107);
  EXPECT_TRUE(s->f.board.slots[8]->gameObject().activeSelf());
  EXPECT_TRUE(NewWeapon::_instance->window->activeSelf());
  ASSERT_TRUE(s->press("Board/NewWeapon/window/DisableWindow"));

  // A type level for the ammunition, then the faster-chests upgrade.
  ASSERT_TRUE(s->ui.tap(*s->piece(2)->unpackedObject));
  coins = CurrencyManager::_instance->coins;
  ASSERT_TRUE(s->press("Board/WeaponWindow/weaponWindow/LevelUpWeaponType"));
  EXPECT_EQ(s->store.getInt("WEAPON_LEVEL14", 1), 2);
  EXPECT_EQ(CurrencyManager::_instance->coins, coins - 43);  // 40 × 1.0833, truncated
  ASSERT_TRUE(s->press("Board/WeaponWindow/weaponWindow/close"));
  ASSERT_TRUE(s->press("Economy/OpenUpgradeShop"));
  ASSERT_TRUE(s->press("Economy/UpgradeShop/panel/fasterChestsRow/BuyFasterChests"));
  EXPECT_EQ(s->store.getInt("UPGRADE_FASTER_CHESTS", 0), 1);
  EXPECT_FLOAT_EQ(s->f.board.spawner->timeToSpawnNewChest, 14.9f);
  const int64_t kept = CurrencyManager::_instance->coins;

  // The playing field loads again: the board comes back from the store.
  s->h.load([&s](engine::Scene& sc) { s->f = buildPlayingField(sc, shippedData()); });
  s->h.frames(2);
  auto check = [&](Session& now) {
    ASSERT_NE(now.piece(0), nullptr);
    EXPECT_EQ(now.piece(0)->id, 5);
    EXPECT_TRUE(now.piece(0)->isUnpacked);
    EXPECT_EQ(now.piece(1), nullptr);
    ASSERT_NE(now.piece(2), nullptr);
    EXPECT_EQ(now.piece(2)->id, 14);
    EXPECT_EQ(now.piece(2)->typeLevel(), 2);
    EXPECT_EQ(LevelProgress::_instance->currentLevel, 2);
    // Nothing is paid twice or lost at a load: no piece has produced since, and no time has passed.
    EXPECT_EQ(CurrencyManager::_instance->coins, kept);
    EXPECT_EQ(now.store.getInt("BEST_WEAPON", 0), 5);
  };
  check(*s);

  // The process ends and starts again on the same file.
  s.reset();
  s = std::make_unique<Session>(file);
  check(*s);

  // A sale, and the process is killed right after that frame: the piece stays gone, paid once.
  ASSERT_TRUE(s->ui.tap(*s->piece(2)->unpackedObject));
  coins = CurrencyManager::_instance->coins;
  ASSERT_TRUE(s->press("Board/WeaponWindow/weaponWindow/SellWeapon"));
  const int64_t paid = CurrencyManager::_instance->coins;
  EXPECT_EQ(paid, coins + 14 * 14 * 14);
  Session after(file);  // opened while the killed one still holds unsaved nothing
  EXPECT_EQ(after.piece(2), nullptr);
  EXPECT_EQ(CurrencyManager::_instance->coins, paid);
  BoardLink::clear();
}

}  // namespace
