// The real playing field driven through the script runner, as `chestfall --headless --script` does.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

namespace app {
namespace {

const std::filesystem::path kSourceRoot = std::filesystem::path(CHESTFALL_SOURCE_DATA_DIR).parent_path();

const GameData& gameData() {
  static const GameData data = loadGameData();
  return data;
}

std::pair<ScriptStatus, std::string> play(Session& session, const std::string& text) {
  std::ostringstream out, err;
  ScriptStatus st = runScript(parseScript(text, "s"), "s", session, out, err);
  return {st, out.str() + err.str()};
}

std::string readFile(const std::filesystem::path& p) {
  std::ifstream f(p);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Every object of the tree that shows a label or takes a tap, pieces aside (they come and go).
void collectWidgets(engine::GameObject& go, const std::string& prefix, std::set<std::string>& out) {
  std::string path = prefix.empty() ? go.name() : prefix + "/" + go.name();
  if (go.name() == "Piece") return;
  if (go.get<engine::Button>() || go.get<engine::Text>()) out.insert(path);
  for (engine::Transform* c : go.transform().children()) collectWidgets(c->gameObject(), path, out);
}

// The tables from `heading` up to `end` (the end of the page when empty) against the widgets the scene
// `mode` builds.
void checkWidgetTable(const std::string& heading, const std::string& end, const std::string& mode) {
  ASSERT_EQ(gameData().error, "");
  std::string doc = readFile(kSourceRoot / "docs" / "scripting.md");
  size_t at = doc.find(heading);
  ASSERT_NE(at, std::string::npos) << heading;
  std::set<std::string> listed;
  std::regex row(R"(\| `[^`]+` \| `([^`]+)` \|)");
  std::string section = doc.substr(at, end.empty() ? std::string::npos : doc.find(end, at) - at);
  for (auto it = std::sregex_iterator(section.begin(), section.end(), row); it != std::sregex_iterator(); ++it)
    listed.insert((*it)[1]);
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
  checkWidgetTable("## The arena's widgets", "", "arena");
}

TEST(GameScript, AModeIsCheckedBeforeAnythingRunsAndThePathsAfterItWhenTheyRun) {
  testing_support::TempDir dir("modes");
  Session session(gameHooks(gameData()), dir.path(), 1);
  auto [wrong, whyWrong] = play(session, "frames 1\nmode nowhere\n");
  EXPECT_EQ(wrong, ScriptStatus::Broken);
  EXPECT_NE(whyWrong.find("s:2: unknown mode \"nowhere\" (known: game, arena)"), std::string::npos) << whyWrong;
  EXPECT_EQ(session.scene().frameCount(), 1u) << "nothing ran";
  // The arena's panel is not in the starting game; once in the arena it is there, hidden.
  auto [status, text] = play(session, "mode arena\nexpect-shown Canvas/endSection false\npress Canvas/endSection/PlayAgain\n");
  EXPECT_EQ(status, ScriptStatus::Broken);
  EXPECT_NE(text.find("s:3: Canvas/endSection/PlayAgain is not shown"), std::string::npos) << text;
}

TEST(GameScript, AFirstSessionPlaysThroughAndSurvivesARelaunch) {
  testing_support::TempDir dir("first");
  Session session(gameHooks(gameData()), dir.path(), 3);
  auto [status, text] = play(session, readFile(kSourceRoot / "tests" / "app" / "scripts" / "first-session.script"));
  EXPECT_EQ(status, ScriptStatus::Passed) << text;
}

TEST(GameScript, UnknownChestKindsAreNamed) {
  testing_support::TempDir dir("chest");
  Session session(gameHooks(gameData()), dir.path(), 3);
  auto [status, text] = play(session, "chest Crate\n");
  EXPECT_EQ(status, ScriptStatus::Broken);
  EXPECT_NE(text.find("unknown chest kind \"Crate\""), std::string::npos) << text;
}

}  // namespace
}  // namespace app
