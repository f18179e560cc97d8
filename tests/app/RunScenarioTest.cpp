// Whole runs of the real playing field through the script runner: the tutorial won, a level lost
// and restarted, items dropped on the hero, and the win of the last run level with the board wipe.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "support/TempDir.h"

namespace app {
namespace {

using nlohmann::json;

// Drives whole runs by script text and checks them from three sides: the session's dumped state,
// the saved prefs and the analytics file. Each test builds a Scenario with its own folder and
// session, on the shipped data or on a copy with edited run levels. Successive scripts continue
// the same session, so later steps rely on the state that earlier ones left. A script's status is
// checked together with its output, which explains a failure.
const std::filesystem::path kSourceRoot = std::filesystem::path(CHESTFALL_SOURCE_DATA_DIR).parent_path();

// Loaded on the first call and shared by the tests after it, so it must stay unchanged; withLevels
// edits a copy.
const GameData& shipped() {
  static const GameData data = loadGameData();
  return data;
}

// The shipped data with run levels changed by `edit`.
GameData withLevels(const std::function<void(game::LevelDataShooter&)>& edit) {
  GameData d = shipped();
  // Copying GameData copies only the pointer to the levels. Without this deep copy the edit would
  // reach shipped() and so the other tests.
  auto levels = std::make_shared<game::LevelDataShooter>(*d.data.field.levels);
  edit(*levels);
  d.data.field.levels = levels;
  return d;
}

// The folder is declared before the session because members are built in that order and destroyed
// in reverse: the session needs the path at construction and is gone before the folder object is.
struct Scenario {
  testing_support::TempDir dir{"run-scenario"};
  std::unique_ptr<Session> session;
  explicit Scenario(const GameData& data) : session(std::make_unique<Session>(gameHooks(data), dir.path(), 4)) {}

  std::pair<ScriptStatus, std::string> play(const std::string& text) {
    std::ostringstream out, err;
    ScriptStatus st = runScript(parseScript(text, "s"), "s", *session, out, err);
    return {st, out.str() + err.str()};
  }
  json dump() { return json::parse(session->dump()); }
  json run() { return dump()["run"]; }
  std::vector<json> reports() {
    std::vector<json> out;
    std::ifstream in(dir.path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
  }
  int piecesOnBoard() {
    int n = 0;
    // The named copy keeps the JSON alive through the loop; ranging directly over dump()["board"]
    // would leave a reference into a destroyed temporary.
    const json board = dump()["board"];
    for (const json& slot : board) n += !slot["id"].is_null();
    return n;
  }
};

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream f(p);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(RunScenario, TheTutorialIsWonFromTheStartButtonToTheNextLevelButton) {
  ASSERT_EQ(shipped().error, "");
  Scenario s(shipped());
  auto [status, text] = s.play(readFile(kSourceRoot / "tests" / "app" / "scripts" / "tutorial-run.script"));
  EXPECT_EQ(status, ScriptStatus::Passed) << text;
  EXPECT_EQ(s.piecesOnBoard(), 3) << "one chest from each of the three kills";
  std::vector<json> r = s.reports();
  // Start of level 1, its end, and the start of level 2 once the next level loads.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0]["event"], "level_start");
  EXPECT_EQ(r[0]["params"]["level_id"], "1");
  EXPECT_EQ(r[0]["params"]["skin"], "skinName");
  EXPECT_EQ(r[0]["params"]["type"], "runner");
  EXPECT_EQ(r[1]["event"], "level_end");
  EXPECT_EQ(r[1]["params"]["result"], "win");
  EXPECT_EQ(r[1]["params"]["level_id"], "1");
  EXPECT_FALSE(r[1]["params"].contains("type")) << "the game type of a level end is empty";
  EXPECT_EQ(r[2]["params"]["level_id"], "2");
}

TEST(RunScenario, ALostLevelIsReportedOnceAndRestartedAtTheSameNumbers) {
  // Run level 1 turned into a siege the hero cannot survive: a single shot against a crowd.
  Scenario s(withLevels([](game::LevelDataShooter& l) {
    game::Wave& w = l.Waves[1];
    // Zombies and chests get lists of the same length, twelve each.
    w.Checkpoints[0].zombiPref.assign(12, "Zombie.Big");
    w.CountChestsCheckpoints[0].сhestPref.assign(12, "Chest.Weapon");
    w.maxCauntPatron.assign(13, 1);
  }));
  // The two level numbers differ on purpose: the run plays level 1 while the reports must carry 4.
  // The last five seconds give the other zombies time to reach the body, which must not add a
  // second loss.
  auto [status, text] = s.play(
      "set-pref levelShooterGame int 1\nset-pref levelAnalyst int 4\nreload\nstart\nwait 60\n"
      "expect-shown Canvas/Run/LevelRestart true\nwait 5\n");
  ASSERT_EQ(status, ScriptStatus::Passed) << text;
  EXPECT_EQ(s.run()["state"], "Dead");
  std::tie(status, text) = s.play(
      "press Canvas/Run/LevelRestart/RestartLevels\nframes 1\nexpect-pref levelShooterGame 1\nexpect-pref levelAnalyst 4\n"
      "expect-pref CheckpointsCaunt -1\nexpect-shown Canvas/Run/LevelRestart false\nexpect-shown Canvas/Run/StartPanel true\n");
  EXPECT_EQ(status, ScriptStatus::Passed) << text;
  int losses = 0, starts = 0;
  for (const json& r : s.reports()) {
    losses += r["event"] == "level_end";
    // Only starts under number 4 count, which leaves out the one reported before the prefs were
    // set. The reload gives one and the restart the other.
    starts += r["event"] == "level_start" && r["params"]["level_id"] == "4";
    if (r["event"] == "level_end") {
      EXPECT_EQ(r["params"]["result"], "lose");
    }
  }
  EXPECT_EQ(losses, 1) << "one death, one report, however many zombies reach the body";
  EXPECT_EQ(starts, 2) << "the restart reports the level start again under the same number";
  std::string count;
  ASSERT_TRUE(s.session->readPref("levelCount", count));
  EXPECT_EQ(count, "1");
}

TEST(RunScenario, AmmunitionMedicineAndArmourDroppedOnTheHeroBeforeAndDuringTheRun) {
  Scenario s(shipped());
  auto [status, text] = s.play(
      "chest ArmorChest2\nchest MedicineChest3\nchest Patron\nframes 2\n"
      "tap Canvas/Board/itemSlots/Slot0/Piece/chestObject\ntap Canvas/Board/itemSlots/Slot1/Piece/chestObject\n"
      "tap Canvas/Board/itemSlots/Slot2/Piece/chestObject\nwait 1\n"
      "drop-on-hero Slot0\ndrop-on-hero Slot1\nframes 1\n");
  ASSERT_EQ(status, ScriptStatus::Passed) << text;
  json run = s.run();
  EXPECT_EQ(run["armour"], 67) << "the loadout: armour of grade 2";
  EXPECT_EQ(run["health"], 100) << "medicine at full health is used up and changes nothing";
  // Three pieces were unpacked and two used, so the ammunition in Slot2 is left.
  EXPECT_EQ(s.piecesOnBoard(), 1);
  // During the run, after the first checkpoint's shots: ammunition of grade 1 adds 15 % of 30.
  std::tie(status, text) = s.play("start\nwait 22\n");
  ASSERT_EQ(status, ScriptStatus::Passed) << text;
  int before = s.run()["ammunition"];
  // With a full 30 the cap would hide whether the piece added anything.
  ASSERT_LT(before, 30) << "the hero has shot";
  const int pieces = s.piecesOnBoard();  // with the first kill's chest by now
  std::tie(status, text) = s.play("drop-on-hero Slot2\nframes 1\n");
  ASSERT_EQ(status, ScriptStatus::Passed) << text;
  // 15 % of 30 is 4.5, expected as 4 whole rounds and capped at 30: 20 becomes 24, while 28
  // becomes 30.
  EXPECT_EQ(s.run()["ammunition"], std::min(30, before + 4));
  EXPECT_EQ(s.piecesOnBoard(), pieces - 1);
  std::string slot;
  ASSERT_TRUE(s.session->readPref("Slot2", slot));
  EXPECT_EQ(slot, "-1") << "the used piece's slot is saved at once";
  // A reload in the same moment (a button) does not bring it back.
  s.session->reload();
  // The reload must find the emptied slot in the prefs; a save put off until later would return
  // the piece here.
  EXPECT_EQ(s.piecesOnBoard(), pieces - 1);
}

TEST(RunScenario, WinningTheLastRunLevelWipesTheBoardAndWrapsToOne) {
  Scenario s(withLevels([](game::LevelDataShooter& l) {
    // With no road tiles, checkpoints or chests, the run reaches its finish within the twelve
    // seconds waited.
    l.Waves[14].roadTile.clear();
    l.Waves[14].Checkpoints.clear();
    l.Waves[14].CountChestsCheckpoints.clear();
  }));
  // The chest and the raised BEST_WEAPON give the wipe something to clear. The played level wraps
  // from 14 to 1, while the reported number goes on from 15 to 16.
  auto [status, text] = s.play(
      "set-pref levelShooterGame int 14\nset-pref levelAnalyst int 15\nset-pref BEST_WEAPON int 7\nchest Weapon\nframes 2\n"
      "reload\nstart\nwait 12\nexpect-shown Canvas/Run/LevelComplete true\n"
      "press Canvas/Run/LevelComplete/NextLevel\nframes 1\n"
      "expect-pref levelShooterGame 1\nexpect-pref levelAnalyst 16\nexpect-pref BEST_WEAPON 1\nexpect-pref Slot0 -1\n");
  EXPECT_EQ(status, ScriptStatus::Passed) << text;
  EXPECT_EQ(s.piecesOnBoard(), 0);
  std::vector<json> r = s.reports();
  // Earlier loads report their own starts, so the win and the start after it are taken from the
  // end of the list.
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[r.size() - 2]["params"]["result"], "win");
  EXPECT_EQ(r[r.size() - 2]["params"]["level_id"], "15");
  EXPECT_EQ(r.back()["params"]["level_id"], "16");
}

}  // namespace
}  // namespace app
