// The tutorial's hints on the whole tutorial run, played through the script runner: the five steps
// show in the order the run brings them, each after its checkpoint, and the next run shows none.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "game/economy/SaveKeys.h"
#include "support/TempDir.h"

namespace app {
namespace {

const GameData& gameData() {
  static const GameData data = loadGameData();
  return data;
}

void play(Session& session, const std::string& text) {
  std::ostringstream out, err;
  ASSERT_EQ(runScript(parseScript(text, "s"), "s", session, out, err), ScriptStatus::Passed) << out.str() << err.str();
}

struct Seen {
  int step;
  int checkpoint;  // the counter when it first showed
};

// Steps as they first show while the run lasts (at most `seconds`), with the counter at that moment.
std::vector<Seen> playRun(Session& session, float seconds) {
  play(session, "start");
  std::vector<Seen> seen;
  bool shown[5] = {};
  for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
    session.frames(1);
    for (int s = 0; s < 5; ++s) {
      engine::GameObject* text = session.findAny("Canvas/Tutorial/text" + std::to_string(s + 1));
      if (text && text->activeInHierarchy() && !shown[s]) {
        shown[s] = true;
        seen.push_back({s + 1, session.prefs().getInt(game::keys::kCheckpointsCaunt, -9)});
      }
    }
    if (session.findAny("Canvas/Run/LevelComplete")->activeInHierarchy()) break;
  }
  return seen;
}

TEST(TutorialRun, TheStepsShowInTheirOrderAfterTheirCheckpointsAndTheNextRunShowsNone) {
  ASSERT_EQ(gameData().error, "");
  testing_support::TempDir dir("tutorial-run");
  Session session(gameHooks(gameData()), dir.path(), 1);
  session.frames(1);
  ASSERT_EQ(session.prefs().getInt(game::keys::kLevelShooterGame, 0), 0) << "a fresh store starts on the tutorial run";
  std::vector<Seen> seen = playRun(session, 120);
  ASSERT_TRUE(session.findAny("Canvas/Run/LevelComplete")->activeInHierarchy()) << "the tutorial run is won";
  session.frames(60 * 14);  // the last step's timer runs out after the finish
  const int wantCheckpoint[] = {0, 1, 1, 2, 2};
  ASSERT_EQ(seen.size(), 5u);
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].step, static_cast<int>(i) + 1);
    EXPECT_EQ(seen[i].checkpoint, wantCheckpoint[i]) << "step " << seen[i].step;
  }

  play(session, "press Canvas/Run/LevelComplete/NextLevel\nframes 2");
  ASSERT_EQ(session.prefs().getInt(game::keys::kLevelShooterGame, -1), 1);
  EXPECT_TRUE(playRun(session, 120).empty());
}

}  // namespace
}  // namespace app
