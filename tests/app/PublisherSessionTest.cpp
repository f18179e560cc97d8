// The publisher's SDK in a headless launch of the real playing field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "game/publisher/VantiroIntegration.h"
#include "support/TempDir.h"

namespace app {
namespace {

using nlohmann::json;

// Plays a session through a loss, a restart and a win, then reads the SDK's report file back. The
// helper parses one JSON value per line in file order, so the indices in the test follow time. A
// blank or cut-off line makes the parse throw, which fails the test.
std::vector<json> analytics(const std::filesystem::path& dir) {
  std::vector<json> out;
  std::ifstream in(dir / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

TEST(PublisherSession, ReportsGoToTheDataFolderWithPlayTimeAndTheCounterSurvivesARelaunch) {
  static const GameData data = loadGameData();
  ASSERT_EQ(data.error, "");
  testing_support::TempDir dir("publisher-session");
  Session session(gameHooks(data), dir.path(), 5);
  ASSERT_TRUE(session.sdk().started());
  // The run reports its own start on the first frame of every load.
  session.wait(2.5);
  game::VantiroIntegration::RaiseLevelFinishedEvent("1", game::LevelFinishedResult::lose, "", "", "");
  ASSERT_EQ(session.restart(), "");
  game::VantiroIntegration::RaiseLevelFinishedEvent("1", game::LevelFinishedResult::win, "", "", "");

  std::vector<json> lines = analytics(dir.path());
  // Start and end of the lost attempt, then start and end of the won one.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "level_start");
  EXPECT_EQ(lines[2]["event"], "level_start");
  // The 2.5 seconds waited are expected as 2.
  EXPECT_EQ(lines[1]["params"]["time"], 2) << "the launcher hands the SDK every frame of play";
  EXPECT_EQ(lines[1]["params"]["fps_avg"], 60.0);
  EXPECT_EQ(lines[3]["params"]["time"], 0) << "a relaunch starts the SDK's timers afresh";
  // The loss counts as well as the win, and the restart between them keeps the number.
  std::string count;
  ASSERT_TRUE(session.readPref("levelCount", count));
  EXPECT_EQ(count, "2");
}

}  // namespace
}  // namespace app
