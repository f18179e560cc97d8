// The debug console on the real playing field: typed in the window, or a script's `console` line.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <sstream>

#include "app/ConsoleView.h"
#include "app/Game.h"
#include "engine/core/DebugConsole.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/publisher/MediationDebugger.h"
#include "game/publisher/VantiroIntegration.h"
#include "support/TempDir.h"

namespace app {
namespace {

// Drives the debug console in two ways, through a script's `console` line and through SDL key and
// text events handed to feedConsole, and reads the outcome back from the scene. Reports raised
// through VantiroIntegration's static functions appear as rows of the mediation debugger panel,
// newest first, next to its counters. The fixture gives each test its own folder and session,
// while the game data is loaded on the first call here and shared by them all. A session keeps its
// state between calls of play, so a later script carries on where the earlier one stopped.
const GameData& gameData() {
  static const GameData data = loadGameData();
  return data;
}

constexpr const char* kPanel = "Canvas/MediationDebugger/panel";
constexpr const char* kFrame = "Canvas/MediationDebugger/panel/frame";

class Console : public ::testing::Test {
 protected:
  // The session member is already built from the same data when this runs; a load error ends the
  // test before its body starts.
  void SetUp() override { ASSERT_EQ(gameData().error, ""); }
  // The script is named "s", so a message about its second line begins with "s:2:". The text
  // returned is all of the normal output followed by all of the errors, not the two in the order
  // they were written.
  std::pair<ScriptStatus, std::string> play(const std::string& text) {
    std::ostringstream out, err;
    ScriptStatus st = runScript(parseScript(text, "s"), "s", session, out, err);
    return {st, out.str() + err.str()};
  }
  // A path that cannot be read is recorded as a failure, yet an empty string still comes back and
  // the test goes on.
  std::string shownText(const std::string& path) {
    std::string t;
    EXPECT_EQ(session.readText(path, t), "") << path;
    return t;
  }
  // Declared before the session, so the folder is there when the session is built and is removed
  // only after the session has been destroyed.
  testing_support::TempDir dir{"console"};
  Session session{gameHooks(gameData()), dir.path(), 2};
};

TEST_F(Console, TheDebuggerCommandOpensAScreenOfTheReportsAndCounters) {
  using game::LevelFinishedResult;
  // The times expected below follow from these waits, with fractions cut off. Level 5 starts after
  // 4 x 1.5 = 6 s and ends at 7.5 s, so its rows say ad_time 6 s and 7 s, and its own 1.5 s reads
  // as time 1 s.
  for (int level = 1; level <= 5; ++level) {
    game::VantiroIntegration::RaiseLevelStartEvent(std::to_string(level), true, "skinName", "runner");
    session.wait(1.5);
    game::VantiroIntegration::RaiseLevelFinishedEvent(std::to_string(level),
                                                      level == 4 ? LevelFinishedResult::lose : LevelFinishedResult::win,
                                                      "", "", "");
  }
  // Level 6 is left unfinished, so the panel has a running level to show: its play time is the 2 s
  // waited next, and its frame rate is still being measured.
  game::VantiroIntegration::RaiseLevelStartEvent("6", true, "skinName", "runner");
  session.wait(2);
  // The check for false comes first, so that the panel being shown afterwards can only be the work
  // of the console line.
  auto [status, text] = play("expect-shown " + std::string(kPanel) +
                             " false\n"
                             "console m_debugger\n"
                             "expect-shown " + kPanel + " true\n");
  EXPECT_EQ(status, ScriptStatus::Passed) << text;

  // Newest first: the sixth start, the fifth finish's milestone, the fifth finish, ...
  struct Row {
    const char* event;
    const char* params;
  } rows[] = {
      {"level_start", "level_id 6   time 0 s   ad_time 7 s   skin skinName   type runner"},
      {"opt_lvl_5", "(no parameters)"},
      {"level_end", "level_id 5   result win   time 1 s   ad_time 7 s   fps_avg 60.0   fps_perc_1 60.0   fps_perc_5 60.0"},
      {"level_start", "level_id 5   time 0 s   ad_time 6 s   skin skinName   type runner"},
      {"level_end", "level_id 4   result lose   time 1 s   ad_time 6 s   fps_avg 60.0   fps_perc_1 60.0   fps_perc_5 60.0"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    std::string row = std::string(kFrame) + "/Report" + std::to_string(i);
    EXPECT_EQ(shownText(row + "/event"), rows[i].event) << i;
    EXPECT_EQ(shownText(row + "/params"), rows[i].params) << i;
  }
  // levelCount is 5 because the lost level 4 counts and the unfinished level 6 does not. adTime is
  // 7.5 + 2 = 9.5 s, shown as 9 s.
  struct Counter {
    const char* name;
    const char* value;
  } counters[] = {{"sdk", "started"},   {"playerId", "-"},  {"levelCount", "5"},
                  {"playTime", "2 s"},  {"adTime", "9 s"},  {"level", "6"},
                  {"screen", "game"},   {"frameRate", "measuring, 121 frames"},
                  {"analyticsFile", "analytics.jsonl: writing"}};
  for (const Counter& c : counters)
    EXPECT_EQ(shownText(std::string(kFrame) + "/" + c.name + "/value"), c.value) << c.name;

  // For a person to look at; the panel covers the whole field.
  EXPECT_EQ(session.screenshot((testing_support::outputDir() / "mediation-debugger.png").string()), "");

  // It follows the SDK while open, and its close button is a real tap target.
  game::VantiroIntegration::RaiseLevelFinishedEvent("6", LevelFinishedResult::win, "", "", "");
  // The open panel needs a frame to take up the new report. Row 0 is then the finish itself, as
  // level 6 adds no milestone above it the way level 5 did.
  session.frames(1);
  EXPECT_EQ(shownText(std::string(kFrame) + "/Report0/event"), "level_end");
  EXPECT_EQ(session.press(std::string(kFrame) + "/close"), "");
  EXPECT_EQ(play("expect-shown " + std::string(kPanel) + " false\n").first, ScriptStatus::Passed);
}

TEST_F(Console, AFreshInstallShowsOnlyTheRunsStartAndAnUnknownLineStopsTheScript) {
  auto [status, text] = play("console help\nconsole m_debugger\n");
  ASSERT_EQ(status, ScriptStatus::Passed) << text;
  // The test raises no event of its own, so this one row comes from the run starting; the next row
  // exists but its label is blank.
  EXPECT_EQ(shownText(std::string(kFrame) + "/Report0/event"), "level_start");
  EXPECT_EQ(shownText(std::string(kFrame) + "/Report1/event"), "");
  EXPECT_EQ(shownText(std::string(kFrame) + "/levelCount/value"), "0");
  const auto& out = session.scene().system<engine::DebugConsole>().output();
  // Looks for the whole line anywhere in the output, so other commands listed by help do not
  // matter.
  EXPECT_NE(std::find(out.begin(), out.end(), "m_debugger - Opens the mediation debugger"), out.end());

  std::tie(status, text) = play("frames 1\nconsole m_debuger\nframes 1\n");
  EXPECT_EQ(status, ScriptStatus::Broken);
  EXPECT_NE(text.find("s:2: console: unknown command \"m_debuger\""), std::string::npos) << text;
}

SDL_Event keyDown(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  return e;
}

SDL_Event typed(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // SDL's text field has a fixed size. Longer text is cut, and the zeroed last byte stays as the
  // terminator.
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  return e;
}

TEST_F(Console, TheBackquoteOpensItAndTheKeyboardThenTypesOnlyIntoIt) {
  // feedConsole returns true when the console took the event and false when it is left for the
  // game.
  engine::DebugConsole& console = session.scene().system<engine::DebugConsole>();
  EXPECT_FALSE(feedConsole(keyDown(SDLK_m), console)) << "closed, keys reach the game";
  EXPECT_FALSE(feedConsole(typed("m"), console));
  EXPECT_TRUE(feedConsole(keyDown(SDLK_BACKQUOTE), console));
  EXPECT_TRUE(console.isOpen());
  // SDL reports a typed character as a text event besides the key press, so the backquote arrives
  // a second time and has to be swallowed.
  EXPECT_TRUE(feedConsole(typed("`"), console)) << "the key that opened it types nothing";
  // One "r" too many on purpose: backspace below turns "m_debuggerr" into "m_debugger". The M key
  // press in between adds no letter, because letters come from text events only.
  for (const char* part : {"m_", "debuggerr"}) EXPECT_TRUE(feedConsole(typed(part), console));
  EXPECT_TRUE(feedConsole(keyDown(SDLK_m), console)) << "open, keys stay in the console (M would mute)";
  EXPECT_TRUE(feedConsole(keyDown(SDLK_BACKSPACE), console));
  EXPECT_EQ(console.input(), "m_debugger");
  EXPECT_TRUE(feedConsole(keyDown(SDLK_RETURN), console));
  bool shown = false;
  EXPECT_EQ(session.readShown(kPanel, shown), "");
  EXPECT_TRUE(shown);
  EXPECT_FALSE(console.isOpen()) << "the band steps aside for the screen the command opened";

  // An answer keeps it open; Esc closes it, and then reaches the game again.
  feedConsole(keyDown(SDLK_BACKQUOTE), console);
  for (const char* part : {"hel", "p"}) feedConsole(typed(part), console);
  feedConsole(keyDown(SDLK_RETURN), console);
  EXPECT_TRUE(console.isOpen());
  // help's answer ends with this command, so the last output line is enough to show that it ran.
  EXPECT_EQ(console.output().back(), "m_debugger - Opens the mediation debugger");
  EXPECT_TRUE(feedConsole(keyDown(SDLK_ESCAPE), console));
  EXPECT_FALSE(console.isOpen());
  EXPECT_FALSE(feedConsole(keyDown(SDLK_ESCAPE), console)) << "closed, Esc pauses the game again";
}

}  // namespace
}  // namespace app
