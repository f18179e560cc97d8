/*
 * Checks the price and countdown curves as plain functions, then both shops through the buttons,
 * labels, wallet and saved values. The curve tests need no scene. The shop tests write the saved
 * level, coins or upgrade levels before load(), since the shops take their state from the store
 * while loading, then open a panel and compare what its labels promise with what the wallet gains
 * or loses. Purchases are also followed into the store, so that a second load() must bring the
 * same levels back.
 */
#include "EconomyFixture.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyShop.h"
#include "game/economy/EconomyCurves.h"
#include "game/economy/MessageHandler.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/UpgradeShop.h"

namespace game::test {
namespace {

TEST(UpgradePrices, Table) {
  struct Row {
    int32_t level;
    int64_t better, faster;  // -1: no figure for this level
    const char* now;
    const char* next;
  } rows[] = {
      {0, 1025, 142, "15s", "14.9s"},     {1, 3227, 148, "14.9s", "14.8s"}, {2, 7743, 156, "14.8s", "14.7s"},
      {3, 19025, 167, "14.7s", "14.6s"},  {5, 138991, 196, "14.5s", "14.4s"}, {10, 28565232, 358, "14s", "13.9s"},
      {14, 2087386304, -1, nullptr, nullptr}, {20, -1, 2302, "13s", "12.9s"}, {70, -1, 129140275, "8s", "7.9s"},
      {90, -1, -1, "8s", "7.9s"},
      // Single-precision noise from here on ("9.799999"): one decimal at most.
      {51, -1, -1, "9.9s", "9.8s"}, {52, -1, -1, "9.8s", "9.7s"}, {69, -1, -1, "8.1s", "8s"},
      // Past the 32-bit range: 5^14 and 3^20 in single precision, plus the linear parts.
      {15, 6103531048, -1, nullptr, nullptr}, {85, -1, 3486784627, nullptr, nullptr},
  };
  // A price of -1 or a null text skips that check, so a row can pin down one curve at a level
  // where the others are not of interest.
  for (const Row& r : rows) {
    if (r.better >= 0) {
      EXPECT_EQ(curves::betterWeaponsPrice(r.level), r.better) << r.level;
    }
    if (r.faster >= 0) {
      EXPECT_EQ(curves::fasterChestsPrice(r.level), r.faster) << r.level;
    }
    if (r.now) {
      float s = curves::fasterChestsSeconds(r.level);
      EXPECT_EQ(curves::secondsText(s), r.now) << r.level;
      // The next text is the current seconds less a tenth, not the curve at level + 1. That is why
      // level 90 still lists 7.9s after 8s, although the curve itself stops at 8.
      EXPECT_EQ(curves::secondsText(s - 0.1f), r.next) << r.level;
    }
  }
}

TEST(UpgradePrices, EveryCountdownTextReadsInWholeTenths) {
  for (int32_t level = 0; level <= 69; ++level) {
    // Integer tenths give the wanted text without rounding noise: level 51 leaves 99, so "9.9s",
    // while level 50 leaves 100, so "10s" with no decimal.
    int tenths = 150 - level;  // 15 s less a tenth per level, counted in whole tenths
    std::string want = std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "") + "s";
    EXPECT_EQ(curves::secondsText(curves::fasterChestsSeconds(level)), want) << level;
  }
}

TEST(UpgradePrices, KeepRisingPastThe32BitRangeAndNeverTurnNegative) {
  int64_t better = 0, faster = 0;
  // Far more levels than the 64-bit range can hold at these growth rates, so the loop also covers
  // the prices after they have reached the top. ASSERT stops at the first bad level instead of
  // reporting each one after it.
  for (int32_t level = 0; level <= 2000; ++level) {
    int64_t b = curves::betterWeaponsPrice(level), f = curves::fasterChestsPrice(level);
    ASSERT_GT(b, 0) << level;
    ASSERT_GT(f, 0) << level;
    // Rising until they hold at the top of the 64-bit range.
    ASSERT_TRUE(b > better || b == std::numeric_limits<int64_t>::max()) << level;
    // Equal neighbours are accepted here at any level, while the better weapons price above must
    // rise strictly until it reaches the maximum.
    ASSERT_TRUE(f >= faster) << level;
    better = b;
    faster = f;
  }
  EXPECT_GT(curves::betterWeaponsPrice(15), curves::betterWeaponsPrice(14));
  // 2147483647 is the largest signed 32-bit value; a price kept in 32 bits could not pass it.
  EXPECT_GT(curves::fasterChestsPrice(83), int64_t{2147483647});
  EXPECT_EQ(curves::betterWeaponsPrice(-3), curves::betterWeaponsPrice(0));  // a damaged level
}

using Shops = EconomyFixture;

TEST_F(Shops, CurrencyShopAtLevelOneLabelsAndPaysItsPacks) {
  load();
  ASSERT_TRUE(press("OpenCurrencyShop"));
  // The labels are read only after the opened shop has had a frame to fill them.
  h.frames(1);
  EXPECT_EQ(label("CurrencyShop/currencyText[0]"), "1.00K");
  EXPECT_EQ(label("CurrencyShop/BuyCoin[1]/currencyText[1]"), "6.00K");
  // Each pack's label is what its button pays.
  EXPECT_EQ(label("CurrencyShop/BuyCoin[2]/currencyText[2]"), "18.0K");
  EXPECT_EQ(label("CurrencyShop/BuyCoin[3]/currencyText[3]"), "54.0K");
  struct Row {
    int32_t id;
    // With a base of 1000 at level one, packs 1, 2 and 3 pay 6, 18 and 54 times the base, and id 0
    // pays twice the base.
    int64_t pays;
  } rows[] = {{1, 6000}, {2, 18000}, {3, 54000}, {0, 2000}};
  for (const Row& r : rows) {
    int64_t before = w.wallet->coins;
    // Calling the method directly checks the amount for an id on its own; the taps on buttons are
    // tested separately.
    w.currencyShop->BuyCoin(r.id);
    EXPECT_EQ(w.wallet->coins - before, r.pays) << r.id;
  }
  EXPECT_EQ(w.messageHandler->prevText, "Coins Collected");
  ASSERT_TRUE(press("CurrencyShop/BuyBlueGems[500]"));
  EXPECT_EQ(w.wallet->blueGems, 500);
  ASSERT_TRUE(press("CurrencyShop/close"));
  EXPECT_FALSE(w.currencyShopPanel->activeSelf());
}

TEST_F(Shops, CurrencyShopBaseFollowsTheLevelOfItsFirstFrame) {
  // Must be stored before load(). Level 3 gives a base of 3 × 1000 = 3000, and pack 1 then pays 6
  // × 3000 = 18000.
  prefs.setInt(keys::kCurrentLevel, 3);
  load();
  ASSERT_TRUE(press("OpenCurrencyShop"));
  h.frames(1);
  EXPECT_EQ(w.currencyShop->base(), 3000);
  EXPECT_EQ(label("CurrencyShop/currencyText[0]"), "3.00K");
  ASSERT_TRUE(press("CurrencyShop/BuyCoin[1]"));
  EXPECT_EQ(w.wallet->coins, 18000);
}

TEST_F(Shops, UpgradeBoughtWithExactCoinsRefusedWithOneLess) {
  float countdown = 0;
  // Set before load() because loading already reports the countdown: 15 s at level 0, checked
  // below before any purchase.
  BoardLink::setTimeToSpawnNewChest = [&](float s) { countdown = s; };
  // One coin short of the first better weapons price, 1025.
  prefs.setString(keys::kCoins, "1024");
  load();
  EXPECT_FLOAT_EQ(countdown, 15.f);
  ASSERT_TRUE(press("OpenUpgradeShop"));
  h.frames(1);
  EXPECT_EQ(label("UpgradeShop/panel/betterWeaponsRow/BuyBetterWeapons/betterWeaponsPriceText"), "1.02K");
  ASSERT_TRUE(press("UpgradeShop/panel/betterWeaponsRow/BuyBetterWeapons"));
  EXPECT_EQ(w.upgradeShop->betterWeaponsLevel, 0);
  EXPECT_EQ(w.wallet->coins, 1024);
  EXPECT_EQ(w.messageHandler->prevText, "You do not have enough coins");
  // A refused purchase must leave no trace: level and coins stay, and the key is not even created
  // in the store.
  EXPECT_FALSE(prefs.hasKey(keys::kUpgradeBetterWeapons));

  // One coin completes the 1025 for better weapons and 142 is the first faster chests price, so
  // the two purchases together bring the wallet to exactly 0.
  w.wallet->AddCoins(1 + 142);
  ASSERT_TRUE(press("UpgradeShop/panel/betterWeaponsRow/BuyBetterWeapons"));
  ASSERT_TRUE(press("UpgradeShop/panel/fasterChestsRow/BuyFasterChests"));
  EXPECT_EQ(w.wallet->coins, 0);
  EXPECT_EQ(prefs.getInt(keys::kUpgradeBetterWeapons), 1);
  EXPECT_EQ(prefs.getInt(keys::kUpgradeFasterChests), 1);
  EXPECT_FLOAT_EQ(countdown, 14.9f);
  const char* panel = "UpgradeShop/panel/";
  EXPECT_EQ(label(std::string(panel) + "betterWeaponsRow/betterWeaponsLevelText"), "Lv 1");
  EXPECT_EQ(label(std::string(panel) + "betterWeaponsRow/betterWeapons1Text"), "T 2");
  EXPECT_EQ(label(std::string(panel) + "betterWeaponsRow/betterWeapons2Text"), "T 3");
  // The price is 3227 and the label cuts it to 3.22K; rounding would have given 3.23K.
  EXPECT_EQ(label(std::string(panel) + "betterWeaponsRow/BuyBetterWeapons/betterWeaponsPriceText"), "3.22K");
  EXPECT_EQ(label(std::string(panel) + "fasterChestsRow/fasterChests1Text"), "14.9s");
  EXPECT_EQ(label(std::string(panel) + "fasterChestsRow/fasterChests2Text"), "14.8s");

  load();  // levels come back from the store
  EXPECT_EQ(w.upgradeShop->betterWeaponsLevel, 1);
  EXPECT_EQ(w.upgradeShop->betterWeaponsPrice, 3227);
  EXPECT_FLOAT_EQ(w.upgradeShop->fasterChestsValue, 14.9f);
}

TEST_F(Shops, FasterChestsAreCompleteOnceALevelWouldShortenNothing) {
  // Level 69 stands at 8.1 s, so one more level reaches the 8 s floor and is the last that
  // shortens anything.
  prefs.setInt(keys::kUpgradeFasterChests, 69);
  // Enough for this level with more than the level 70 price (129140275) left over, so the later
  // refusal cannot come from a lack of coins.
  prefs.setString(keys::kCoins, "500000000");
  load();
  ASSERT_TRUE(press("OpenUpgradeShop"));
  const std::string row = "UpgradeShop/panel/fasterChestsRow/";
  EXPECT_EQ(label(row + "fasterChests2Text"), "8s");
  ASSERT_TRUE(press(row + "BuyFasterChests"));
  EXPECT_EQ(w.upgradeShop->fasterChestsLevel, 70);
  int64_t coins = w.wallet->coins;
  EXPECT_EQ(coins, 500000000 - curves::fasterChestsPrice(69));
  EXPECT_EQ(label(row + "BuyFasterChests/fasterChestsPriceText"), UpgradeShop::kCompleteText);
  EXPECT_EQ(label(row + "fasterChests1Text"), "8s");
  EXPECT_EQ(label(row + "fasterChests2Text"), "8s");
  EXPECT_FALSE(press(row + "BuyFasterChests")) << "the button no longer takes taps";
  // Called past the disabled button, so the method itself must refuse as well; otherwise any other
  // caller could still spend coins on a level without effect.
  w.upgradeShop->BuyFasterChests();
  EXPECT_EQ(w.upgradeShop->fasterChestsLevel, 70);
  EXPECT_EQ(w.wallet->coins, coins) << "nothing more is sold";
  EXPECT_EQ(prefs.getInt(keys::kUpgradeFasterChests), 70);
}

TEST_F(Shops, HighUpgradeLevelsFromTheStoreShowRisingPrices) {
  prefs.setInt(keys::kUpgradeBetterWeapons, 15);
  prefs.setInt(keys::kUpgradeFasterChests, 85);
  load();
  ASSERT_TRUE(press("OpenUpgradeShop"));
  EXPECT_EQ(w.upgradeShop->betterWeaponsPrice, 6103531048);
  EXPECT_EQ(w.upgradeShop->fasterChestsPrice, 3486784627);
  EXPECT_EQ(label("UpgradeShop/panel/betterWeaponsRow/BuyBetterWeapons/betterWeaponsPriceText"), "6.10B");
  // Without the floor, level 85 would give 15 - 8.5 = 6.5 s.
  EXPECT_FLOAT_EQ(w.upgradeShop->fasterChestsValue, 8.f);
}

}  // namespace
}  // namespace game::test
