/*
 * Pays into a wallet in a small board scene and checks balances, saved values and label texts.
 * Each load() builds the scene anew over the same preferences, which is how the tests imitate a
 * restart. Coins are saved as text and held within the 64-bit range, while gems are saved as an
 * integer and stop at the 32-bit top. Labels lag behind the balance, so the tests count frames.
 */
#include <limits>

#include "EconomyFixture.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/SaveKeys.h"

namespace game::test {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(GetSuffix, Table) {
  // Digits that do not fit are cut, not rounded: 1999 gives "1.99K" and 999999 gives "999K". Three
  // digits are kept from 1000 up, and negative values are written in full.
  struct Row {
    int64_t value;
    const char* text;
  } rows[] = {
      {999, "999"},         {1000, "1.00K"},        {1500, "1.50K"},   {1999, "1.99K"},
      {12345, "12.3K"},     {999999, "999K"},       {1234567, "1.23M"}, {1000000000, "1.00B"},
      {123456789012, "123B"}, {1234567890123, "1.23T"}, {1234567890123456, "1.23Qa"},
      {kMax, "9.22Qi"},     {0, "0"},               {-1500, "-1500"},  {kMin, "-9223372036854775808"},
  };
  for (const Row& r : rows) EXPECT_EQ(CurrencyManager::GetSuffix(r.value), r.text) << r.value;
}

using Wallet = EconomyFixture;

TEST_F(Wallet, FreshStoreStartsEmptyAndLabelsChangeOnEveryThirdFrame) {
  load(1);  // the labels' first frame: counted as frame 1
  EXPECT_EQ(w.wallet->coins, 0);
  EXPECT_EQ(w.wallet->blueGems, 0);
  w.wallet->AddCoins(-500);
  w.wallet->AddCoins(300);
  w.wallet->AddBlueGem(1234567);
  h.frames(1);
  EXPECT_EQ(label("Wallet/CoinText"), "0");  // frame 2: not yet
  h.frames(1);
  EXPECT_EQ(label("Wallet/CoinText"), "-200");
  EXPECT_EQ(label("Wallet/GemText"), "1234567");  // gems are never abbreviated
  w.wallet->AddCoins(1'234'567);
  // Frames 4 and 5 keep the old text; frame 6 is the next third frame.
  h.frames(2);
  EXPECT_EQ(label("Wallet/CoinText"), "-200");
  h.frames(1);
  EXPECT_EQ(label("Wallet/CoinText"), "1.23M");
}

TEST_F(Wallet, BalancesSurviveAReloadAndARestart) {
  load();
  w.wallet->AddCoins(5'000'000'000);  // beyond 32 bits
  w.wallet->AddBlueGem(42);
  load();
  EXPECT_EQ(w.wallet->coins, 5'000'000'000);
  EXPECT_EQ(w.wallet->blueGems, 42);
  EXPECT_EQ(prefs.getString(keys::kCoins), "5000000000");
  EXPECT_EQ(prefs.getInt(keys::kBlueGems), 42);
}

TEST_F(Wallet, APaymentBeforeTheFirstFrameIsKeptWithTheSavedBalance) {
  prefs.setString(keys::kCoins, "1000");
  load(0);  // awake, first frame not yet run
  // The saved 1000 must be neither lost to this early payment nor read in over it later, so the
  // sum has to be 1050.
  w.wallet->AddCoins(50);
  h.frames(2);
  EXPECT_EQ(w.wallet->coins, 1050);
  EXPECT_EQ(prefs.getString(keys::kCoins), "1050");
}

TEST_F(Wallet, CoinsSaturateAtThe64BitRange) {
  load();
  // Adding 100 would pass the top by 90, so the balance stops at kMax. The first kMin then brings
  // it to -1, and the second would pass the bottom, so it stops at kMin.
  w.wallet->AddCoins(kMax - 10);
  w.wallet->AddCoins(100);
  EXPECT_EQ(w.wallet->coins, kMax);
  w.wallet->AddCoins(kMin);
  w.wallet->AddCoins(kMin);
  EXPECT_EQ(w.wallet->coins, kMin);
  EXPECT_EQ(prefs.getString(keys::kCoins), "-9223372036854775808");
}

TEST_F(Wallet, GemsAbove32BitsAreSavedAndKeptAtTheTop) {
  load();
  // The sum 2,147,484,000 is 353 above the 32-bit top and is held there; taking 647 off the held
  // value gives 2,147,483,000 again.
  w.wallet->AddBlueGem(2'147'483'000);
  w.wallet->AddBlueGem(1000);
  EXPECT_EQ(w.wallet->blueGems, 2'147'483'647);
  EXPECT_EQ(prefs.getInt(keys::kBlueGems), 2'147'483'647);
  w.wallet->AddBlueGem(-647);
  EXPECT_EQ(w.wallet->blueGems, 2'147'483'000);  // not wrapped on the way
  load();
  EXPECT_EQ(w.wallet->blueGems, 2'147'483'000);
}

TEST_F(Wallet, UnreadableCoinsReadAsZeroWithOneLogLine) {
  for (const char* bad : {"12abc", "", "99999999999999999999", "1.5"}) {
    prefs.setString(keys::kCoins, bad);
    // Cleared in each round, so the count below covers this load alone.
    engine::log().clear();
    load();
    EXPECT_EQ(w.wallet->coins, 0) << bad;
    EXPECT_EQ(engine::log().count("\"COINS\""), 1u) << bad;
  }
}

}  // namespace
}  // namespace game::test
