// The player bot on the real playing field: what it does with the board it sees, and the balance it
// proves from a fresh store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "app/Bot.h"
#include "app/Game.h"
#include "game/economy/SaveKeys.h"
#include "support/TempDir.h"

namespace app {
namespace {

const GameData& gameData() {
  static const GameData data = loadGameData();
  return data;
}

// The ids on the first `n` slots, "-" for none, as the dump tells them.
std::string board(Session& s, int n = 8) {
  nlohmann::json b = nlohmann::json::parse(s.dump())["board"];
  std::string out;
  for (int k = 0; k < n; ++k) out += (k ? " " : "") + (b[k]["id"].is_null() ? std::string("-") : b[k]["id"].dump());
  return out;
}

constexpr double kLook = Bot::kLookSeconds / 60;  // one look, in minutes

TEST(Bot, ItMergesEqualPiecesHighestFirstAndFeedsTheHeroWhenHisAmmunitionRunsLow) {
  ASSERT_EQ(gameData().error, "");
  testing_support::TempDir dir("bot-board");
  Session s(gameHooks(gameData()), dir.path(), 1);
  s.setPrefInt(std::string(game::keys::kLevelShooterGame), 1);
  s.setPrefInt(std::string(game::keys::kLevelAnalyst), 2);
  for (auto [slot, id] : std::map<int, int>{{0, 2}, {1, 5}, {2, 2}, {3, 5}, {4, 14}})
    s.setPrefInt("Slot" + std::to_string(slot), id);
  s.reload();
  s.frames(1);
  ASSERT_EQ(board(s), "2 5 2 5 14 - - -");
  // The session's bot, as the script's bot command drives it; its log is the dump's.
  auto log = [&] { return nlohmann::json::parse(s.dump())["bot"]; };
  s.bot(kLook);  // the start button
  ASSERT_EQ(log().size(), 1u);
  EXPECT_EQ(log()[0]["level"], 2) << "the level its badge shows";
  s.bot(kLook);
  EXPECT_EQ(board(s), "2 6 2 - 14 - - -") << "the fives first";
  for (int look = 0; look < 8 && board(s, 1) != "3"; ++look) s.bot(kLook);  // the reveal closes first
  EXPECT_EQ(board(s, 5), "3 6 - - 14");
  EXPECT_EQ(log()[0]["dropped"], 0) << "the clip waits while he has plenty";

  // Just over 30 %: he fires it down, and the clip goes onto him once the label reads under 30 %.
  auto ammo = [&] {
    std::string text;
    EXPECT_EQ(s.readText("Canvas/Run/PatronBar/patronCauntTxt", text), "");
    return std::pair{std::atof(text.c_str()), std::atof(text.c_str() + text.find('/') + 1)};
  };
  const double full = ammo().second;
  ASSERT_GT(full, 10);
  s.setPrefInt(std::string(game::keys::kPatronCaunt), static_cast<int32_t>(full * 0.36));
  double lowest = full;
  for (int look = 0; look < 240 && log()[0]["dropped"] == 0; ++look) {
    lowest = std::min(lowest, ammo().first);
    s.bot(kLook);
  }
  EXPECT_EQ(log()[0]["dropped"], 1);
  EXPECT_EQ(board(s, 5).substr(8), "-") << "the clip left slot 4";
  EXPECT_LE(lowest, 0.3 * full);
  EXPECT_GE(lowest, 0.3 * full - 2) << "no later than a shot or two under 30 %";
}

// The last displayed level the balance asks for: the tutorial (1), run levels 1 to 14 (2 to 15),
// then run levels 1 to 3 of the second cycle (16 to 18).
constexpr int kLastLevel = 18;
constexpr int kWrapLevel = 15;
constexpr double kMaxMinutes = 150;

struct Played {
  std::vector<BotLevel> levels;
  int runLevel = -1;  // "levelShooterGame" when the bot stopped
};

// Plays a fresh store in five-minute spells until `done` says so or kMaxMinutes pass.
Played playFresh(uint64_t seed, const std::function<bool(const std::vector<BotLevel>&)>& done) {
  testing_support::TempDir dir("bot-balance");
  Session s(gameHooks(gameData()), dir.path(), seed);
  Bot bot(s);
  for (double played = 0; played < kMaxMinutes && !done(bot.levels()); played += 5) bot.play(5);
  return {bot.levels(), s.prefs().getInt(std::string(game::keys::kLevelShooterGame), -1)};
}

bool pastTheLastLevel(const std::vector<BotLevel>& l) { return !l.empty() && l.back().level > kLastLevel; }

// A restart on run level 7 or later (shown level 8 on).
bool lateRestart(const std::vector<BotLevel>& l) {
  return std::any_of(l.begin(), l.end(), [](const BotLevel& b) { return b.level >= 8 && b.restarts > 0; });
}

// What a kill in mid-level leaves: the store of the frames played, and a new process whose bot knows
// nothing of the last one. It must carry on at the level the store holds, with the board it holds.
TEST(Bot, ALaterLaunchCarriesOnFromTheStoreAnEarlierOneLeftInMidLevel) {
  ASSERT_EQ(gameData().error, "");
  testing_support::TempDir dir("bot-resume");
  std::string shownBefore, boardBefore;
  {
    Session first(gameHooks(gameData()), dir.path(), 4);
    first.bot(3.5);  // the tutorial and level 2 won, level 3 under way
    nlohmann::json d = nlohmann::json::parse(first.dump());
    ASSERT_EQ(d["run"]["state"], "Running") << d["run"].dump();
    ASSERT_TRUE(first.readPref(std::string(game::keys::kLevelAnalyst), shownBefore));
    boardBefore = board(first, 20);
  }
  Session second(gameHooks(gameData()), dir.path(), 5);
  EXPECT_EQ(board(second, 20), boardBefore) << "every piece back on its slot";
  second.bot(3);
  nlohmann::json log = nlohmann::json::parse(second.dump())["bot"];
  ASSERT_GE(log.size(), 1u);
  EXPECT_EQ(log[0]["level"].get<int>(), std::stoi(shownBefore)) << "the level under way is played again, not level 1";
  EXPECT_TRUE(log[0]["won"].get<bool>()) << log.dump();
  std::string shownAfter;
  ASSERT_TRUE(second.readPref(std::string(game::keys::kLevelAnalyst), shownAfter));
  EXPECT_GT(std::stoi(shownAfter), std::stoi(shownBefore));
}

class Balance : public testing::TestWithParam<uint64_t> {};

TEST_P(Balance, FromAFreshStoreTheBotWinsTheCycleAndThreeLevelsAfterTheWrapWithFewRestarts) {
  ASSERT_EQ(gameData().error, "");
  const Played p = playFresh(GetParam(), pastTheLastLevel);
  ASSERT_GE(p.levels.size(), static_cast<size_t>(kLastLevel)) << "bounded at " << kMaxMinutes << " game minutes";
  for (int level = 1; level <= kLastLevel; ++level) {
    const BotLevel& l = p.levels[level - 1];
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_EQ(l.level, level);
    EXPECT_TRUE(l.won);
    EXPECT_LE(l.restarts, 3);
    EXPECT_GE(l.runMinutes, 1);
    EXPECT_LE(l.runMinutes, 4);
    EXPECT_GT(l.kills, 0);
    EXPECT_GT(l.chests, 0);
  }
  EXPECT_LT(p.levels[kWrapLevel].bestWeapon, p.levels[kWrapLevel - 1].bestWeapon) << "the wrap wipes the board";
  // Shown level d of the second cycle is run level d - 15; a won one has moved the run on.
  const BotLevel& last = p.levels.back();
  EXPECT_EQ(p.runLevel, last.level - 15 + (last.won ? 1 : 0)) << "after the wrap the run went on from level 1";
}

// Each seed is its own test, so they run side by side.
INSTANTIATE_TEST_SUITE_P(Seeds, Balance, testing::Values(1u, 2u, 3u));

TEST(Balance, SomeSeedLosesARunAfterRunLevelSix) {
  ASSERT_EQ(gameData().error, "");
  bool lost = false;
  // Each seed only until it shows a late restart or ends the first cycle.
  for (uint64_t seed = 1; seed <= 3 && !lost; ++seed) {
    auto done = [](const std::vector<BotLevel>& l) { return lateRestart(l) || (!l.empty() && l.back().level > kWrapLevel); };
    lost = lateRestart(playFresh(seed, done).levels);
  }
  EXPECT_TRUE(lost) << "a cycle that is never lost after run level 6 is too easy";
}

}  // namespace
}  // namespace app
