#include "EconomyFixture.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/OfflineEarning.h"
#include "game/economy/SaveKeys.h"

namespace game::test {
namespace {

class Offline : public EconomyFixture {
 protected:
  // A load of the playing field `secondsLater` after the previous one.
  int64_t loadAfter(int64_t secondsLater) {
    h.clock().advanceSeconds(secondsLater);
    int64_t before = prefs.getInt64Text(keys::kCoins, 0);
    load(3);
    return w.wallet->coins - before;
  }
  std::optional<int64_t> old() const { return prefs.getDateText(keys::kOldLoginTime); }
};

TEST_F(Offline, FirstLoadOnlyRecordsBothTimes) {
  EXPECT_EQ(loadAfter(0), 0);
  EXPECT_EQ(old(), h.clock().now());
  EXPECT_EQ(prefs.getDateText(keys::kFirstLoginTime), h.clock().now());
  EXPECT_FALSE(w.offlineWindow->activeSelf());
}

TEST_F(Offline, PaysForTimeAwayAtTheBetterWeaponsPrice) {
  struct Row {
    int64_t seconds;
    int64_t pays;  // 0: nothing shown and the stored time stays
    const char* text;
  } rows[] = {
      {299, 0, nullptr},        // 4.98 minutes
      {300, 4, "4"},            // exactly 5 minutes
      {3600, 51, "51"},         // 60 × 1025 / 1200 = 51.25
      {600 * 60, 512, "512"},   // 10 hours
      {3 * 24 * 3600, 512, "512"},
      {int64_t{100} * 365 * 24 * 3600, 512, "512"},  // set a century ahead: still the 10-hour cap
      {-3600, 0, nullptr},                           // clock set back
      {-5 * 24 * 3600, 0, nullptr},                  // set back by days (last: the clock stays behind)
  };
  for (const Row& r : rows) {
    load(3);  // a paying (or first) load to measure from
    h.clock().advanceMinutes(60 * 24);
    load(3);
    int64_t start = *old();
    int64_t paid = loadAfter(r.seconds);
    EXPECT_EQ(paid, r.pays) << r.seconds;
    EXPECT_EQ(w.offlineWindow->activeSelf(), r.pays > 0) << r.seconds;
    if (r.text) {
      EXPECT_EQ(label("OfflineEarning/window/offlineIncomeText"), r.text);
      EXPECT_EQ(old(), h.clock().now());
      EXPECT_TRUE(engine::log().contains("OFFLINE REWARD " + std::to_string(r.seconds / 60)));
    } else {
      EXPECT_EQ(old(), start) << r.seconds;
    }
  }
}

TEST_F(Offline, ShortVisitsDoNotMoveTheMeasuringPoint) {
  loadAfter(0);
  int64_t first = *old();
  EXPECT_EQ(loadAfter(3 * 60), 0);
  EXPECT_EQ(old(), first);
  EXPECT_EQ(loadAfter(3 * 60), 5);  // 6 minutes since the paying load: 6 × 1025 / 1200
  EXPECT_EQ(old(), h.clock().now());
  ASSERT_TRUE(press("OfflineEarning/window/close"));
  EXPECT_FALSE(w.offlineWindow->activeSelf());
}

TEST_F(Offline, AClockSetBackByDaysAndRightAgainPaysOnlyTheTimeReallyAway) {
  loadAfter(0);
  const int64_t paying = *old();
  EXPECT_EQ(loadAfter(-5 * 24 * 3600), 0);
  EXPECT_EQ(loadAfter(-2 * 24 * 3600), 0);
  EXPECT_EQ(old(), paying) << "a load in the past never moves the measuring point";
  // Right again, ten minutes after the paying load: 10 × 1025 / 1200 = 8.54.
  EXPECT_EQ(loadAfter(7 * 24 * 3600 + 10 * 60), 8);
  EXPECT_EQ(old(), paying + 10 * 60);
}

TEST_F(Offline, AHighPriceShowsTheWholeAmountPaid) {
  prefs.setInt(keys::kUpgradeBetterWeapons, 15);  // price 6103531048
  loadAfter(0);
  EXPECT_EQ(loadAfter(600 * 60), 3051765504);  // half the price, in single precision
  EXPECT_EQ(label("OfflineEarning/window/offlineIncomeText"), "3.05B");
}

TEST_F(Offline, AnUnreadableTimeIsRecordedAnewWithoutPaying) {
  prefs.setString(keys::kFirstLoginTime, "yesterday");
  prefs.setString(keys::kOldLoginTime, "13/45/2026 99:00:00");
  EXPECT_EQ(loadAfter(0), 0);
  EXPECT_EQ(old(), h.clock().now());
  EXPECT_EQ(engine::log().count("\"OLD_LOGIN_TIME\""), 1u);
  EXPECT_EQ(loadAfter(10 * 60), 8);
}

}  // namespace
}  // namespace game::test
