/*
 * Follows a merge piece on the board from packed chest to sale: a tap unpacks it, a timer pays its
 * coins, and the window shows its figures, levels its type up or sells it. A test that needs a
 * given state writes it to `store` before calling load(), because the board is built from what the
 * store holds at that moment. Taps and button presses then go through `ui`, and results are read
 * back from the piece, the wallet, the window's labels and the store. Loops over cases reset
 * `store` and load again, so no case inherits coins or levels from the one before.
 */
#include <cmath>
#include <string>

#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/board/WeaponWindow.h"
#include "tests/game/board/BoardFixture.h"

using namespace game;
using namespace game::test;

namespace {

class Pieces : public BoardFixture {
 protected:
  // Takes a path below the window's panel, so a nested label is named like "damageRow/damageText".
  // It gives the text the player sees, with rounding down and suffix already applied, not the
  // number behind it.
  std::string window(const std::string& field) { return label("Board/WeaponWindow/weaponWindow/" + field); }
  bool windowOpen() { return WeaponWindow::_instance->weaponWindow->activeSelf(); }
  // False when the button is not found as well as when the press fails, so an ASSERT_TRUE around
  // it reports a renamed button instead of dereferencing null.
  bool press(const std::string& button) {
    engine::GameObject* go = find("WeaponWindow/weaponWindow/" + button);
    return go && ui.press(*go->get<engine::Button>());
  }
};

TEST_F(Pieces, ATapUnpacksAChestAndASecondTapOpensTheWindowInstead) {
  load();
  spawn("Weapon");
  h.frames(1);
  MergeWeapon* p = piece(0);
  ASSERT_FALSE(p->isUnpacked);
  EXPECT_FALSE(p->unpackedObject->activeSelf());
  ASSERT_TRUE(ui.tap(*p->chestObject));
  EXPECT_TRUE(p->isUnpacked);
  EXPECT_FALSE(p->chestObject->activeSelf());
  EXPECT_TRUE(p->unpackedObject->activeSelf());
  EXPECT_TRUE(p->chestOpenEffect->get<engine::ParticleEffect>()->isPlaying());
  // The unpacked picture starts at the configured scale in the very frame of the tap and has grown
  // to full size by the time the 1.05 second wait is over.
  EXPECT_FLOAT_EQ(p->unpackedObject->transform().localScale().x, data.board.piece.unpackedStartScale);
  h.wait(1.05f);
  EXPECT_NEAR(p->unpackedObject->transform().localScale().x, 1.f, 1e-4f);
  EXPECT_FALSE(windowOpen());
  ASSERT_TRUE(ui.tap(*p->unpackedObject));
  EXPECT_TRUE(p->isUnpacked);
  EXPECT_TRUE(windowOpen());
}

TEST_F(Pieces, APackedPiecePaysNothingAndItsTimerStartsWhenUnpacked) {
  load();
  spawn("Medicine");
  h.frames(1);
  int64_t before = coins();
  // Twenty seconds is longer than the ten the next test allows an unpacked piece for its first
  // payment, so a timer running inside the chest would show up here as coins.
  h.wait(20);
  EXPECT_EQ(coins(), before);
  EXPECT_EQ(piece(0)->productionTime(), 0.f);
  ASSERT_TRUE(ui.tap(*piece(0)->chestObject));
  // Just above zero right after the tap: the timer is running, but none of the packed seconds were
  // credited to it.
  EXPECT_GT(piece(0)->productionTime(), 0.f);
  EXPECT_LT(piece(0)->productionTime(), 0.05f);
}

TEST_F(Pieces, AnUnpackedPiecePaysItsProductionAndShowsItForAMoment) {
  saveBoard({{0, 5}});
  load();
  MergeWeapon* p = piece(0);
  // The store holds no level for id 5, so level 1 applies. The factor is 1.15 as single precision
  // stores it, and the cast drops the fraction as the payment does; a plain 1.15 could land on the
  // other side of a whole number.
  const int64_t each = static_cast<int64_t>(data.designer.weapons[5].baseProduction * 1.149999976158142);
  int64_t before = coins();
  int frames = 0;
  // Stops at the first payment, or after 600 frames (ten seconds), so a piece that never pays
  // fails the comparison below instead of looping for ever.
  while (coins() == before && frames < 60 * 10) {
    h.frames(1);
    ++frames;
  }
  EXPECT_EQ(coins() - before, each);
  EXPECT_NEAR(frames / 60.f, p->timeToProduceCoins, 0.05f);
  // Each piece has its own period within a sixth either side of the configured one: a setting of 6
  // would allow 5 to 7 seconds.
  EXPECT_GE(p->timeToProduceCoins, data.board.piece.timeToProduceCoins * 5 / 6 - 1e-4f);
  EXPECT_LE(p->timeToProduceCoins, data.board.piece.timeToProduceCoins * 7 / 6 + 1e-4f);
  EXPECT_TRUE(p->productionAnimation->activeSelf());
  EXPECT_EQ(p->productionAnimation->getInChildren<engine::Text>(true)->text(), CurrencyManager::GetSuffix(each));
  h.wait(0.65f);
  EXPECT_FALSE(p->productionAnimation->activeSelf());
}

TEST_F(Pieces, TheWindowShowsTierLevelAndFigures) {
  // Figures worked out by hand from the shipped catalogue, with single-precision powers:
  // damage = baseDamage × 1.12^lv, ammo = baseAmmo + lv / 2, price = basePrice × 1.3^lv ÷ 1.2,
  // production = baseProduction × 1.15^lv, each truncated. Ray Gun (id 12): 570, 50, 1300000, 44000;
  // Sawed-off (id 4): 40, 8, 1700, 56; Revolver (id 0): 10, 6, 60, 2.
  struct Case {
    int id, level;
    const char *tier, *lv, *damage, *damageNext, *ammo, *ammoNext, *price, *production;
  } cases[] = {
      {12, 1, "T13", "Lv 1", "638", "715", "50", "51", "1.40M", "50.5K"},  // 1408333 and 50599 coins
      {4, 3, "T5", "Lv 3", "56", "62", "9", "10", "3.11K", "85"},           // 3112 coins
      {0, 10, "T1", "Lv 10", "31", "34", "11", "11", "689", "8"},
  };
  // Traced for id 0 at level 10: damage 10 × 3.1058 = 31.05 shows 31, ammunition is 6 + 10 / 2 =
  // 11, and price 60 × 11.488 = 689.29 shows 689. Level 11 gives 6 + 11 / 2 = 11 again, as the
  // halving is a whole-number division, so both ammunition labels agree.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tier);
    store = {};
    store.setInt("WEAPON_LEVEL" + std::to_string(c.id), c.level);
    saveBoard({{0, c.id}});
    load();
    ASSERT_TRUE(ui.tap(*piece(0)->unpackedObject));
    ASSERT_TRUE(windowOpen());
    const Weapon& w = data.designer.weapons[size_t(c.id)];
    EXPECT_EQ(window("idText"), c.tier);
    EXPECT_EQ(window("levelText"), c.lv);
    EXPECT_EQ(window("nameText"), w.name);
    EXPECT_EQ(window("damageRow/damageText"), c.damage);
    EXPECT_EQ(window("damageRow/damageNextText"), c.damageNext);
    EXPECT_EQ(window("ammoRow/ammoText"), c.ammo);
    EXPECT_EQ(window("ammoRow/ammoNextText"), c.ammoNext);
    EXPECT_EQ(label("Board/WeaponWindow/weaponWindow/LevelUpWeaponType/priceText"), c.price);
    EXPECT_EQ(window("productionRow/productionText"), c.production);
    EXPECT_EQ(WeaponWindow::_instance->weaponImageWindow->sprite(), w.sprite);
  }
}

// Affording and paying use different numbers. With 109 coins the price of 108.33 is covered, 108
// is taken and 1 is left; with 108 coins the purchase is refused, although 108 is all that would
// have been taken.
TEST_F(Pieces, LevelUpNeedsTheUnroundedPriceAndPaysItTruncated) {
  data.designer.weapons[3].basePrice = 100;  // price at level 1: 108.33
  struct Case {
    int64_t coins, coinsAfter;
    int levelAfter;
    const char* message;
  } cases[] = {{109, 1, 2, ""}, {108, 108, 1, "Not enough coins"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    store = {};
    store.setInt64Text("COINS", c.coins);
    // Two pieces of id 3 and one of id 4 show that a level belongs to the id, not to the single
    // piece that was tapped.
    saveBoard({{0, 3}, {1, 3}, {2, 4}});
    load();
    ASSERT_TRUE(ui.tap(*piece(0)->unpackedObject));
    ASSERT_TRUE(press("LevelUpWeaponType"));
    EXPECT_EQ(coins(), c.coinsAfter);
    // The default of 1 matters in the refused case, where the key may never have been written.
    EXPECT_EQ(store.getInt("WEAPON_LEVEL3", 1), c.levelAfter);
    EXPECT_EQ(piece(1)->typeLevel(), c.levelAfter) << "every piece of the id";
    EXPECT_EQ(piece(2)->typeLevel(), 1) << "no other id";
    EXPECT_EQ(window("levelText"), "Lv " + std::to_string(c.levelAfter));
    EXPECT_EQ(toast(), c.message);
    load();  // pieces made later read the level as it now is
    EXPECT_EQ(piece(0)->typeLevel(), c.levelAfter);
  }
}

TEST_F(Pieces, SellingPaysTheCubeOfTheIdClosesTheWindowAndEmptiesTheSlotAtOnce) {
  // Id 0 is the edge case: it sells for 0 coins, yet the piece must still leave the slot and the
  // window must still close.
  for (int id : {3, 0, 12}) {
    SCOPED_TRACE(id);
    store = {};
    saveBoard({{0, id}});
    load();
    int64_t before = coins();
    ASSERT_TRUE(ui.tap(*piece(0)->unpackedObject));
    ASSERT_TRUE(press("SellWeapon"));
    EXPECT_EQ(coins() - before, int64_t(id) * id * id);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(piece(0), nullptr);
    EXPECT_EQ(saved(1), "-");
    WeaponWindow::_instance->SellWeapon();  // the window still names the piece: nothing more is paid
    EXPECT_EQ(coins() - before, int64_t(id) * id * id);
  }
}

TEST_F(Pieces, TheWindowSaysInWordsWhatEachKindOfPieceDoesAndWhatItSellsFor) {
  // Ids 11 and 12 sit on either side of the last merge, so the wording changes between them. Sale
  // figures are cut, not rounded: 12 cubed is 1728 and reads 1.72K, 16 cubed is 4096 and reads
  // 4.09K.
  struct Case {
    int id;
    const char* line;
    bool statRows;  // damage and ammunition mean something only for weapons
    const char* sell;  // id cubed, through the wallet's formatter
  } cases[] = {
      {0, "Tier 1 weapon. Merge two for tier 2.", true, "Sell +0"},
      {11, "Tier 12 weapon. Merge two for tier 13.", true, "Sell +1.33K"},
      {12, "Tier 13, the top weapon.", true, "Sell +1.72K"},
      {14, "+15% ammunition when dropped on the hero", false, "Sell +2.74K"},
      {16, "+60% ammunition when dropped on the hero", false, "Sell +4.09K"},
      {18, "+15 health when dropped on the hero", false, "Sell +5.83K"},
      {20, "+60 health when dropped on the hero", false, "Sell +8.00K"},
      {22, "+33 armour when dropped on the hero", false, "Sell +10.6K"},
      {24, "+100 armour when dropped on the hero", false, "Sell +13.8K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    store = {};
    saveBoard({{0, c.id}});
    load();
    ASSERT_TRUE(ui.tap(*piece(0)->unpackedObject));
    ASSERT_TRUE(windowOpen());
    EXPECT_EQ(window("Line"), c.line);
    EXPECT_EQ(window("SellWeapon/sellText"), c.sell);
    engine::Transform& win = WeaponWindow::_instance->weaponWindow->transform();
    EXPECT_EQ(win.find("damageRow")->gameObject().activeSelf(), c.statRows);
    EXPECT_EQ(win.find("ammoRow")->gameObject().activeSelf(), c.statRows);
    EXPECT_TRUE(win.find("productionRow")->gameObject().activeSelf()) << "every piece pays coins";
  }
}

}  // namespace
