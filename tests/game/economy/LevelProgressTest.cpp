/*
 * Checks the experience and payment curves as plain functions, then plays merges against the level
 * bar in a scene. The level code reaches the board through BoardLink::itemSlots, which the Levels
 * fixture points at three plain objects of its own. A merge adds experience; reaching the goal
 * raises the level by one, pays coins in two steps and shows the slots whose level has come. Level
 * and experience are read back from the preferences on the next load.
 */
#include "EconomyFixture.h"
#include "engine/ui/Image.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EconomyCurves.h"
#include "game/economy/LevelProgress.h"
#include "game/economy/SaveKeys.h"

namespace game::test {
namespace {

TEST(LevelCurves, Table) {
  // Level 5 needs 16 * 2^4 = 256, pays 3^7 = 2187 first and 2 * 256 + 43 = 555 second. The first
  // payment has the precision of a 32-bit float, so level 14 gives 43046720 although 3^16 is
  // 43046721, and from level 18 on it stays at 2147483647.
  struct Row {
    int32_t level;
    int64_t xp, first, second;
  } rows[] = {
      {2, 32, 81, 107},           {3, 64, 243, 171},          {4, 128, 729, 299},
      {5, 256, 2187, 555},        {6, 512, 6561, 1067},       {10, 8192, 531441, 16427},
      {14, 131072, 43046720, 262187}, {16, 524288, 387420480, 1048619}, {18, 2097152, 2147483647, 4194347},
      {40, 8796093022208, 2147483647, 17592186044459},
  };
  EXPECT_EQ(curves::xpToCompleteLevel(1), 16);
  for (const Row& r : rows) {
    EXPECT_EQ(curves::xpToCompleteLevel(r.level), r.xp) << r.level;
    EXPECT_EQ(curves::levelUpFirstPayment(r.level), r.first) << r.level;
    EXPECT_EQ(curves::levelUpSecondPayment(r.level), r.second) << r.level;
  }
  EXPECT_EQ(curves::xpForMerge(0), 1);
  EXPECT_EQ(curves::xpForMerge(14), 16384);
  EXPECT_EQ(curves::xpToCompleteLevel(70), std::numeric_limits<int64_t>::max());  // holds, no wrap
}

class Levels : public EconomyFixture {
 protected:
  void SetUp() override {
    // The base SetUp calls BoardLink::clear(), so it has to run before itemSlots is assigned.
    EconomyFixture::SetUp();
    // Three board slots opening at levels 1, 3 and 3.
    for (int unlock : {1, 3, 3}) slotLevels.push_back(unlock);
    // Reads the two vectors at each call, so the slots it returns belong to the latest load.
    // Before the first load slotObjects is empty and so is the result.
    BoardLink::itemSlots = [this] {
      std::vector<BoardLink::Slot> out;
      for (size_t i = 0; i < slotObjects.size(); ++i) out.push_back({slotObjects[i], slotLevels[i]});
      return out;
    };
  }
  void loadWithSlots() {
    h.load([this](engine::Scene& s) {
      engine::GameObject* canvas = s.create("Canvas");
      w = layout::buildEconomy(*canvas, data);
      // Drops the pointers into the previous scene, so that index i again pairs a live object with
      // slotLevels[i].
      slotObjects.clear();
      for (size_t i = 0; i < slotLevels.size(); ++i) slotObjects.push_back(s.create("Slot " + std::to_string(i)));
    });
    h.frames(2);
  }
  std::vector<bool> slotsShown() const {
    std::vector<bool> out;
    for (auto* o : slotObjects) out.push_back(o->activeSelf());
    return out;
  }
  std::vector<int> slotLevels;
  std::vector<engine::GameObject*> slotObjects;
};

TEST_F(Levels, SixteenSmallMergesReachLevelTwoPayingInTwoStepsAndOpeningNoSlotYet) {
  loadWithSlots();
  EXPECT_EQ(w.levelProgress->currentLevel, 1);
  EXPECT_EQ(w.levelProgress->allXP, 16);
  EXPECT_EQ(slotsShown(), (std::vector<bool>{true, false, false}));
  for (int i = 0; i < 15; ++i) w.levelProgress->AddXP(0);
  EXPECT_EQ(w.levelProgress->currentXP, 15);
  // Forgets earlier writes, so the record below holds only what the level-up saved.
  prefs.writes.clear();
  w.levelProgress->AddXP(0);
  EXPECT_EQ(w.levelProgress->currentLevel, 2);
  EXPECT_EQ(w.levelProgress->currentXP, 0);
  EXPECT_EQ(w.levelProgress->allXP, 32);
  // The store receives balances, not amounts: 81 after the first payment, then 81 + 107 = 188.
  EXPECT_EQ(prefs.writesOf(keys::kCoins), (std::vector<std::string>{"81", "188"}));
  EXPECT_EQ(prefs.getInt(keys::kCurrentLevel), 2);
  EXPECT_EQ(prefs.getString(keys::kCurrentXp), "0");
  EXPECT_EQ(label("LevelProgress/levelText"), "2");
  EXPECT_EQ(slotsShown(), (std::vector<bool>{true, false, false}));
}

TEST_F(Levels, SurplusIsDroppedAndSlotsOpenAtTheirLevel) {
  loadWithSlots();
  for (int i = 0; i < 4; ++i) w.levelProgress->AddXP(0);
  // A merge of piece n is worth 2^n, so four merges of piece 0 and one of piece 4 make 4 + 16.
  w.levelProgress->AddXP(4);  // 20 of 16
  EXPECT_EQ(w.levelProgress->currentLevel, 2);
  EXPECT_EQ(w.levelProgress->currentXP, 0);
  w.levelProgress->AddXP(14);  // ammunition pays 16384: still one level only
  EXPECT_EQ(w.levelProgress->currentLevel, 3);
  EXPECT_EQ(slotsShown(), (std::vector<bool>{true, true, true}));
  w.levelProgress->AddXP(3);
  // Piece 3 is worth 8, and level 3 needs 64, so the bar is one eighth full.
  EXPECT_FLOAT_EQ(w.levelProgress->fillImage->fillAmount(), 8.f / 64.f);
  loadWithSlots();  // restored from the store
  EXPECT_EQ(w.levelProgress->currentLevel, 3);
  EXPECT_EQ(w.levelProgress->currentXP, 8);
  EXPECT_FLOAT_EQ(w.levelProgress->fillImage->fillAmount(), 8.f / 64.f);
  EXPECT_EQ(slotsShown(), (std::vector<bool>{true, true, true}));
}

TEST_F(Levels, DamagedStoreValuesReadAsDefaultsWithOneLogLine) {
  // One value is not a number and the other is a level below 1. Each falls back to its own
  // default, 0 and 1, and is logged under its own key.
  prefs.setString(keys::kCurrentXp, "lots");
  prefs.setInt(keys::kCurrentLevel, -4);
  loadWithSlots();
  EXPECT_EQ(w.levelProgress->currentXP, 0);
  EXPECT_EQ(w.levelProgress->currentLevel, 1);
  EXPECT_EQ(engine::log().count("\"CURRENT_XP\""), 1u);
  EXPECT_EQ(engine::log().count("\"CURRENT_LEVEL\""), 1u);
}

}  // namespace
}  // namespace game::test
