// The real playing field driven through the script runner, as `chestfall --headless --script` does.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/WeaponSpawner.h"
#include "game/economy/CurrencyManager.h"
#include "game/settings/SettingsPanel.h"
#include "support/TempDir.h"

namespace app {
namespace {

// Plays scripts and direct calls against the real scenes in a Session without a window, and
// compares the widget tables of the scripting page with what each mode builds. play runs a script
// in a session owned by the test, so a second script continues from the state the first one left.
// The table check works in both directions: a listed path must exist in the scene, and a built
// widget must be listed. Both the page and the first-session script are read from the source tree,
// whose root is the parent of the data folder.
const std::filesystem::path kSourceRoot = std::filesystem::path(CHESTFALL_SOURCE_DATA_DIR).parent_path();

// Loaded on the first call and kept until the program ends, so it outlives the sessions whose
// hooks are made from it.
const GameData& gameData() {
  static const GameData data = loadGameData();
  return data;
}

std::pair<ScriptStatus, std::string> play(Session& session, const std::string& text) {
  std::ostringstream out, err;
  ScriptStatus st = runScript(parseScript(text, "s"), "s", session, out, err);
  return {st, out.str() + err.str()};
}

// A file that cannot be opened gives an empty string rather than an error; for the scripting page,
// the search for the heading then fails.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream f(p);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Every object of the tree that shows a label or takes a tap, pieces aside (they come and go).
void collectWidgets(engine::GameObject& go, const std::string& prefix, std::set<std::string>& out) {
  // Builds the path the way scripts write it: a root named Canvas gives "Canvas", and its child
  // Settings gives "Canvas/Settings".
  std::string path = prefix.empty() ? go.name() : prefix + "/" + go.name();
  // Returns before the children are visited, so everything below a piece is left out as well.
  if (go.name() == "Piece") return;
  if (go.get<engine::Button>() || go.get<engine::Text>()) out.insert(path);
  for (engine::Transform* c : go.transform().children()) collectWidgets(c->gameObject(), path, out);
}

// The tables from `heading` up to `end` (the end of the page when empty) against the widgets the scene
// `mode` builds.
void checkWidgetTable(const std::string& heading, const std::string& end, const std::string& mode) {
  // A failed ASSERT leaves only this helper, so a caller that loops over several modes goes on to
  // the next one.
  ASSERT_EQ(gameData().error, "");
  std::string doc = readFile(kSourceRoot / "docs" / "scripting.md");
  size_t at = doc.find(heading);
  ASSERT_NE(at, std::string::npos) << heading;
  std::set<std::string> listed;
  // Matches rows whose first two cells are in backquotes and captures the second, the path.
  // Headings and separator lines have no backquotes and fall through.
  std::regex row(R"(\| `[^`]+` \| `([^`]+)` \|)");
  // The end heading is searched for from the start heading onwards: with the two at 1000 and 1800,
  // the section is 800 characters long.
  std::string section = doc.substr(at, end.empty() ? std::string::npos : doc.find(end, at) - at);
  for (auto it = std::sregex_iterator(section.begin(), section.end(), row); it != std::sregex_iterator(); ++it)
    listed.insert((*it)[1]);
  // If the rows were laid out differently the pattern would match nothing; this gives one clear
  // failure instead of one for each built widget.
  ASSERT_FALSE(listed.empty());

  testing_support::TempDir dir("widgets");
  Session session(gameHooks(gameData()), dir.path(), 1);
  ASSERT_EQ(session.mode(mode), "");
  session.frames(2);
  for (const std::string& path : listed) EXPECT_NE(session.findAny(path), nullptr) << path << " is in the table";
  std::set<std::string> built;
  for (engine::GameObject* root : session.scene().roots()) collectWidgets(*root, "", built);
  for (const std::string& path : built) EXPECT_TRUE(listed.count(path)) << path << " is missing from the table";
}

TEST(GameScript, TheWidgetTableNamesEveryWidgetOfTheBoardScreenAndNothingElse) {
  checkWidgetTable("## The board screen's widgets", "## The arena's widgets", "game");
}

TEST(GameScript, TheArenasWidgetTableNamesEveryWidgetOfTheArenaAndNothingElse) {
  checkWidgetTable("## The arena's widgets", "## The stunt course's widgets", "arena");
}

TEST(GameScript, AModeIsCheckedBeforeAnythingRunsAndThePathsAfterItWhenTheyRun) {
  testing_support::TempDir dir("modes");
  Session session(gameHooks(gameData()), dir.path(), 1);
  auto [wrong, whyWrong] = play(session, "frames 1\nmode nowhere\n");
  EXPECT_EQ(wrong, ScriptStatus::Broken);
  EXPECT_NE(whyWrong.find("s:2: unknown mode \"nowhere\" (known: game, arena, stunt, steering, runner, roam, target)"), std::string::npos) << whyWrong;
  // A new session already stands at frame 1. Had the script's first line run before the bad mode
  // was found, the count would be 2.
  EXPECT_EQ(session.scene().frameCount(), 1u) << "nothing ran";
  // The arena's panel is not in the starting game; once in the arena it is there, hidden.
  auto [status, text] = play(session, "mode arena\nexpect-shown Canvas/endSection false\npress Canvas/endSection/PlayAgain\n");
  EXPECT_EQ(status, ScriptStatus::Broken);
  EXPECT_NE(text.find("s:3: Canvas/endSection/PlayAgain is not shown"), std::string::npos) << text;
}

TEST(GameScript, EachToysWidgetTableNamesEveryWidgetOfItsSceneAndNothingElse) {
  // Each table runs to the next one's heading; the last to the end of the page.
  const char* scenes[][3] = {{"## The stunt course's widgets", "## The steering course's widgets", "stunt"},
                             {"## The steering course's widgets", "## The lane runner's widgets", "steering"},
                             {"## The lane runner's widgets", "## The free roam's widgets", "runner"},
                             {"## The free roam's widgets", "## The target's widgets", "roam"},
                             {"## The target's widgets", "", "target"}};
  // Each end heading has to come after its start heading in the page, so the order of the rows
  // above follows the order of the page.
  for (const auto& [heading, end, mode] : scenes) {
    SCOPED_TRACE(mode);
    checkWidgetTable(heading, end, mode);
  }
}

// Every figure the script expects follows from the game's tables, not from the seeded jitter of
// production: any seed plays it through.
TEST(GameScript, AFirstSessionPlaysThroughAndSurvivesARelaunch) {
  const std::string script = readFile(kSourceRoot / "tests" / "app" / "scripts" / "first-session.script");
  for (uint64_t seed : {3, 1, 977}) {
    SCOPED_TRACE(seed);
    // Each seed starts from an empty folder; otherwise the second run would load the progress
    // saved by the first.
    testing_support::TempDir dir("first");
    Session session(gameHooks(gameData()), dir.path(), seed);
    auto [status, text] = play(session, script);
    EXPECT_EQ(status, ScriptStatus::Passed) << text;
  }
}

TEST(GameScript, UnknownChestKindsAreNamed) {
  testing_support::TempDir dir("chest");
  Session session(gameHooks(gameData()), dir.path(), 3);
  auto [status, text] = play(session, "chest Crate\n");
  EXPECT_EQ(status, ScriptStatus::Broken);
  EXPECT_NE(text.find("unknown chest kind \"Crate\""), std::string::npos) << text;
}

// Paused, the game's time stands still: pieces produce no coins and the chest countdown keeps its
// value; resumed, both go on. Each way a player has of pausing and resuming.
TEST(GameScript, APauseStopsTheGamesTimeAndResumingLetsItGoOn) {
  // Both functions return an empty string on success and otherwise the reason, which the ASSERTs
  // below print.
  struct Way {
    const char* name;
    std::function<std::string(Session&)> pause, resume;
  };
  // The closure keeps only the pointer, which is enough because the paths passed in are string
  // literals.
  auto press = [](const char* path) { return [path](Session& s) { return s.press(path); }; };
  // A full key stroke, down and then up. If the press fails, its reason is returned and the
  // release is not sent.
  auto esc = [](Session& s) {
    std::string why = s.key("escape", true);
    return why.empty() ? s.key("escape", false) : why;
  };
  const Way ways[] = {
      {"the gear, then the panel's close", press("Canvas/Settings/Gear"), press("Canvas/Settings/Panel/Close")},
      {"Esc, then Esc", esc, esc},
      {"the window losing focus, then the panel's close",
       [](Session& s) {
         // Enters the pause by calling setPaused itself instead of sending an event, then runs one
         // frame before the test goes on.
         game::SettingsPanel::setPaused(s.scene(), true);
         s.frames(1);
         return std::string();
       },
       press("Canvas/Settings/Panel/Close")},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    testing_support::TempDir dir("pause");
    Session session(gameHooks(gameData()), dir.path(), 5);
    // The opened chests leave pieces that earn coins. Without them the coin count would stand
    // still with or without a pause, and the test would show nothing.
    auto [status, text] = play(session,
                               "frames 2\nchest Weapon\nchest Weapon\nframes 2\n"
                               "tap Canvas/Board/itemSlots/Slot0/Piece/chestObject\n"
                               "tap Canvas/Board/itemSlots/Slot1/Piece/chestObject\n"
                               "wait 3\n");
    ASSERT_EQ(status, ScriptStatus::Passed) << text;
    ASSERT_NE(game::CurrencyManager::_instance, nullptr);
    ASSERT_NE(game::WeaponSpawner::_instance, nullptr);
    // The instance is looked up again at each call; the ASSERTs above make sure there is one to
    // read.
    auto coins = [] { return game::CurrencyManager::_instance->coins; };
    auto countdown = [] { return game::WeaponSpawner::_instance->countdown(); };

    ASSERT_EQ(way.pause(session), "");
    ASSERT_TRUE(game::SettingsPanel::paused(session.scene()));
    // Read after the pause has taken hold, so coins earned in the frames that pausing itself takes
    // are already included.
    const int64_t coinsPaused = coins();
    const float countdownPaused = countdown();
    const double timePaused = session.scene().time();
    // The session still runs its 30 s of frames here; it is the scene's clock that must not move.
    // The values can be compared exactly, since nothing may be added to them.
    session.wait(30);
    EXPECT_EQ(coins(), coinsPaused);
    EXPECT_EQ(countdown(), countdownPaused);
    EXPECT_EQ(session.scene().time(), timePaused);

    ASSERT_EQ(way.resume(session), "");
    EXPECT_FALSE(game::SettingsPanel::paused(session.scene()));
    session.wait(30);
    EXPECT_GT(coins(), coinsPaused);
    // Only a change is asked for, not a direction.
    EXPECT_NE(countdown(), countdownPaused);
    // The tolerance leaves room for the few frames that resuming takes: 0.1 s is six frames at 60
    // a second.
    EXPECT_NEAR(session.scene().time() - timePaused, 30, 0.1);
  }
}

}  // namespace
}  // namespace app
