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

TEST(GameScript, TheWidgetTableNamesEveryWidgetOfTheBoardScreenAndNothingElse) {
  ASSERT_EQ(gameData().error, "");
  std::string doc = readFile(kSourceRoot / "docs" / "scripting.md");
  size_t at = doc.find("## The board screen's widgets");
  ASSERT_NE(at, std::string::npos);
  std::set<std::string> listed;
  std::regex row(R"(\| `[^`]+` \| `([^`]+)` \|)");
  std::string section = doc.substr(at);
  for (auto it = std::sregex_iterator(section.begin(), section.end(), row); it != std::sregex_iterator(); ++it)
    listed.insert((*it)[1]);
  ASSERT_FALSE(listed.empty());

  testing_support::TempDir dir("widgets");
  Session session(gameHooks(gameData()), dir.path(), 1);
  session.frames(2);
  for (const std::string& path : listed) EXPECT_NE(session.findAny(path), nullptr) << path << " is in the table";
  std::set<std::string> built;
  for (engine::GameObject* root : session.scene().roots()) collectWidgets(*root, "", built);
  for (const std::string& path : built) EXPECT_TRUE(listed.count(path)) << path << " is missing from the table";
}

// Every figure the script expects follows from the game's tables, not from the seeded jitter of
// production: any seed plays it through.
TEST(GameScript, AFirstSessionPlaysThroughAndSurvivesARelaunch) {
  const std::string script = readFile(kSourceRoot / "tests" / "app" / "scripts" / "first-session.script");
  for (uint64_t seed : {3, 1, 977}) {
    SCOPED_TRACE(seed);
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

}  // namespace
}  // namespace app
